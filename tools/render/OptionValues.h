#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "optics/Parameters.h"

namespace tools {

// Throws UsageError with `message`, its control characters made visible: a message may quote
// what was typed.
[[noreturn]] void Fail(const QString& message);

// The values that follow options on a command line, read as the renderer's modes all read
// them; each fault throws UsageError (RenderOptions.h) naming the option and what it needs.
class OptionValues {
public:
    explicit OptionValues(const QStringList& arguments) : arguments_(arguments) {}

    // The argument after the option at `index`, which moves to it; `what` names what the
    // option needs ("a number", "a file name").
    const QString& After(qsizetype& index, const QString& what) const;
    // A finite number within `range`.
    double Number(qsizetype& index, const optics::Range& range) const;

private:
    const QStringList& arguments_;
};

// Records the option `argument` in `given` (-o and --output being one); throws UsageError when it
// is there already: an option given twice is a mistake, not a change of mind.
void RequireOnce(QSet<QString>& given, const QString& argument);

}  // namespace tools
