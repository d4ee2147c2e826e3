#pragma once

#include <memory>

class QApplication;
class TForm1;

// What the program starts before Qt: the source offsets for the lens table that the window
// computes first, worked out on a thread of their own while Qt starts and the window is built.
void PrepareApplication();

// What the program does before its message loop: gives the application the classic look and
// its icon, creates the main window Form1 and shows it maximised, with the info panel on top.
std::unique_ptr<TForm1> StartApplication(QApplication& app);
