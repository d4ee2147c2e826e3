#pragma once

#include <QString>

// A lens-position read-out: `hundredths` / 100 with exactly two decimals, a minus sign only
// below zero, no thousands separator, and the given decimal separator.
QString FormatReadOut(int hundredths, const QString& decimalSeparator);
