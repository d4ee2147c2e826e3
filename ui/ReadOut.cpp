#include "ReadOut.h"

#include <cstdlib>

// Integer arithmetic: the value is a whole number of hundredths, so nothing rounds, and zero
// never reads "-0.00".
QString FormatReadOut(int hundredths, const QString& decimalSeparator) {
    const int magnitude = std::abs(hundredths);
    return QStringLiteral("%1%2%3%4")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(decimalSeparator)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}
