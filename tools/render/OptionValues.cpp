#include "OptionValues.h"

#include <cmath>

#include "RenderOptions.h"
#include "imageio/TerminalText.h"

namespace tools {

void Fail(const QString& message) {
    throw UsageError(imageio::EscapedForTerminal(message).toStdString());
}

const QString& OptionValues::After(qsizetype& index, const QString& what) const {
    const QString& option = arguments_[index];
    if (index + 1 >= arguments_.size()) {
        Fail(QStringLiteral("%1 needs %2").arg(option, what));
    }
    return arguments_[++index];
}

double OptionValues::Number(qsizetype& index, const optics::Range& range) const {
    const QString option = arguments_[index];
    const QString text = After(index, QStringLiteral("a number"));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        Fail(QStringLiteral("%1 needs a number, not '%2'").arg(option, text));
    }
    if (!range.Contains(value)) {
        Fail(
            QStringLiteral("%1 must be from %2 to %3, not '%4'")
                .arg(option, QString::number(range.minimum), QString::number(range.maximum), text));
    }
    return value;
}

void RequireOnce(QSet<QString>& given, const QString& argument) {
    const QString option = argument == QLatin1String("-o") ? QStringLiteral("--output") : argument;
    if (given.contains(option)) {
        Fail(QStringLiteral("%1 is given more than once").arg(argument));
    }
    given.insert(option);
}

}  // namespace tools
