#pragma once

#include <memory>

class QApplication;
class TForm1;

// What the program does before its message loop: gives the application the classic look and
// its icon, creates the main window Form1 and shows it maximised, with the info panel on top.
std::unique_ptr<TForm1> StartApplication(QApplication& app);
