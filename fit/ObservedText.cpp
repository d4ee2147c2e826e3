#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fit/ObservedFile.h"

namespace fit {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// '#' starts a comment at a line's start or after a blank, so that a name such as "SDSS#2"
// keeps its sign.
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t at = line.find('#'); at != std::string_view::npos;
         at = line.find('#', at + 1)) {
        if (at == 0 || IsBlank(line[at - 1])) {
            return line.substr(0, at);
        }
    }
    return line;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return lower;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) {
            ++end;
        }
        if (end > at) {
            words.push_back(text.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

// A full stop or, as many write it, a comma: "1,5" is 1.5. A leading '+' is taken too.
std::optional<double> Number(std::string_view word) {
    std::string text(word);
    if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
        text[text.find(',')] = '.';
    }
    if (!text.empty() && text[0] == '+') {
        text.erase(0, 1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string Shortest(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

struct Parser {
    ObservedSystem system;
    std::optional<ReadError> error;
    int line = 0;
    std::string key;
    std::vector<int> imageLines, delayLines;
    int nameLine = 0, zLensLine = 0, zSourceLine = 0, galaxyLine = 0;

    void Fail(ReadErrorKind kind, std::string detail) {
        if (!error) {
            error = ReadError{line, key, kind, std::move(detail)};
        }
    }

    // The values of the line as numbers, `least` to `most` of them after `skip` words.
    std::optional<std::vector<double>> Numbers(const std::vector<std::string_view>& words,
                                               std::size_t skip, std::size_t least,
                                               std::size_t most, std::string_view shape) {
        if (words.size() < skip + least || words.size() > skip + most) {
            Fail(ReadErrorKind::BadValue, "expected " + std::string(shape) + ", found " +
                                              std::to_string(words.size()) + " value" +
                                              (words.size() == 1 ? "" : "s"));
            return std::nullopt;
        }
        std::vector<double> values;
        for (std::size_t n = skip; n < words.size(); ++n) {
            const auto value = Number(words[n]);
            if (!value) {
                Fail(ReadErrorKind::BadValue,
                     std::string("'").append(words[n]).append("' is not a number"));
                return std::nullopt;
            }
            values.push_back(*value);
        }
        return values;
    }

    bool Positive(double value, std::string_view what) {
        if (value > 0) {
            return true;
        }
        Fail(ReadErrorKind::OutOfRange,
             std::string(what) + " must be positive, not " + Shortest(value));
        return false;
    }

    bool Once(int& seenAt) {
        if (seenAt != 0) {
            Fail(ReadErrorKind::Repeated,
                 "the key is given twice, first on line " + std::to_string(seenAt));
            return false;
        }
        seenAt = line;
        return true;
    }

    void Redshift(double& field, int& seenAt, std::string_view value) {
        if (!Once(seenAt)) {
            return;
        }
        const auto words = Words(value);
        if (const auto numbers = Numbers(words, 0, 1, 1, "one redshift")) {
            if ((*numbers)[0] < 0) {
                Fail(ReadErrorKind::OutOfRange,
                     "the redshift must not be negative, not " + Shortest((*numbers)[0]));
                return;
            }
            field = (*numbers)[0];
        }
    }

    void Galaxy(std::string_view value) {
        if (!Once(galaxyLine)) {
            return;
        }
        const auto numbers =
            Numbers(Words(value), 0, 2, 3, "east, north and an optional uncertainty");
        if (!numbers) {
            return;
        }
        system.galaxy.position = {(*numbers)[0], (*numbers)[1]};
        if (numbers->size() == 3) {
            if (!Positive((*numbers)[2], "the uncertainty")) {
                return;
            }
            system.galaxy.sigma = (*numbers)[2];
        }
    }

    void Image(std::string_view value) {
        const auto words = Words(value);
        if (words.empty()) {
            Fail(ReadErrorKind::BadValue,
                 "expected a name, east, north, an uncertainty and an "
                 "optional flux, found nothing");
            return;
        }
        const auto numbers =
            Numbers(words, 1, 3, 4, "a name, east, north, an uncertainty and an optional flux");
        if (!numbers) {
            return;
        }
        ObservedImage image{
            std::string(words[0]), {(*numbers)[0], (*numbers)[1]}, (*numbers)[2], std::nullopt};
        if (!Positive(image.sigma, "the uncertainty")) {
            return;
        }
        if (numbers->size() == 4) {
            if (!Positive((*numbers)[3], "the flux")) {
                return;
            }
            image.flux = (*numbers)[3];
        }
        if (const int other = ImageIndexOf(system, image.name); other >= 0) {
            Fail(ReadErrorKind::DuplicateImage, "image " + image.name +
                                                    " is given twice, first on line " +
                                                    std::to_string(imageLines[std::size_t(other)]));
            return;
        }
        if (int(system.images.size()) == kMaximumImages) {
            Fail(ReadErrorKind::TooManyImages,
                 "a system has at most " + std::to_string(kMaximumImages) + " images");
            return;
        }
        system.images.push_back(image);
        imageLines.push_back(line);
    }

    void Delay(std::string_view value) {
        const auto words = Words(value);
        const auto numbers = Numbers(words, std::min<std::size_t>(2, words.size()), 2, 2,
                                     "two image names, the delay and its uncertainty in days");
        if (!numbers) {
            return;
        }
        if (words.size() != 4) {
            Fail(ReadErrorKind::BadValue,
                 "expected two image names, the delay and its uncertainty in days");
            return;
        }
        ObservedDelay delay{std::string(words[0]), std::string(words[1]), (*numbers)[0],
                            (*numbers)[1]};
        if (delay.first == delay.second) {
            Fail(ReadErrorKind::BadValue,
                 "a delay needs two different images, not " + delay.first + " twice");
            return;
        }
        if (!Positive(delay.sigma, "the uncertainty")) {
            return;
        }
        system.delays.push_back(delay);
        delayLines.push_back(line);
    }

    void Take(std::string_view keyText, std::string_view value) {
        key = Lower(keyText);
        if (key == "name") {
            if (Once(nameLine)) {
                system.name = std::string(value);
                if (value.empty()) {
                    Fail(ReadErrorKind::BadValue, "the name is empty");
                }
            }
        } else if (key == "z-lens") {
            Redshift(system.zLens, zLensLine, value);
        } else if (key == "z-source") {
            Redshift(system.zSource, zSourceLine, value);
        } else if (key == "galaxy") {
            Galaxy(value);
        } else if (key == "image") {
            Image(value);
        } else if (key == "delay") {
            Delay(value);
        } else if (key == "reference") {
            system.references.emplace_back(value);
        } else {
            Fail(ReadErrorKind::UnknownKey,
                 "unknown key; the keys are name, z-lens, z-source, galaxy, image, delay and "
                 "reference");
        }
    }

    // What no single line shows: required keys, the image count, the redshifts' order, the
    // delays' names.
    void Finish() {
        line = 0;
        key.clear();
        for (const auto& [seenAt, name] : {std::pair{nameLine, "name"},
                                           {zLensLine, "z-lens"},
                                           {zSourceLine, "z-source"},
                                           {galaxyLine, "galaxy"}}) {
            if (seenAt == 0) {
                key = name;
                Fail(ReadErrorKind::Missing, std::string("the file has no ") + name);
                return;
            }
        }
        if (int(system.images.size()) < kMinimumImages) {
            key = "image";
            Fail(ReadErrorKind::Missing, "the file has " + std::to_string(system.images.size()) +
                                             " image" + (system.images.size() == 1 ? "" : "s") +
                                             ", and a system needs at least " +
                                             std::to_string(kMinimumImages));
            return;
        }
        if (system.zSource <= system.zLens) {
            line = zSourceLine;
            key = "z-source";
            Fail(ReadErrorKind::OutOfRange,
                 "the source's redshift must be greater than the "
                 "lens's " +
                     Shortest(system.zLens) + ", not " + Shortest(system.zSource));
            return;
        }
        for (std::size_t n = 0; n < system.delays.size(); ++n) {
            for (const std::string* name : {&system.delays[n].first, &system.delays[n].second}) {
                if (ImageIndexOf(system, *name) < 0) {
                    line = delayLines[n];
                    key = "delay";
                    Fail(ReadErrorKind::UnknownImage, "the file has no image named " + *name);
                    return;
                }
            }
        }
    }
};

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

}  // namespace

int ImageIndexOf(const ObservedSystem& system, const std::string& name) {
    for (std::size_t n = 0; n < system.images.size(); ++n) {
        if (system.images[n].name == name) {
            return int(n);
        }
    }
    return -1;
}

ReadResult ParseObservedSystem(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    Parser parser;
    bool headerSeen = false;
    std::size_t at = 0;
    while (at <= text.size() && !parser.error) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++parser.line;
        const std::string_view line = Trimmed(WithoutComment(text.substr(at, end - at)));
        at = end + 1;
        if (line.empty()) {
            continue;
        }
        if (!headerSeen) {
            if (Lower(line) != kObservedHeader) {
                parser.Fail(ReadErrorKind::NotObserved,
                            "the first line must be \"" + std::string(kObservedHeader) + "\"");
                break;
            }
            headerSeen = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            parser.key.clear();
            parser.Fail(ReadErrorKind::NoEquals, "expected \"key = value\"");
            break;
        }
        parser.Take(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
    }
    if (!parser.error && !headerSeen) {
        parser.line = 0;
        parser.Fail(ReadErrorKind::NotObserved, "the file is empty");
    }
    if (!parser.error) {
        parser.Finish();
    }
    if (parser.error) {
        return *parser.error;
    }
    return parser.system;
}

std::string ObservedText(const ObservedSystem& system) {
    std::string text(kObservedHeader);
    text += "\nname = " + OneLine(system.name) + "\nz-lens = " + Shortest(system.zLens) +
            "\nz-source = " + Shortest(system.zSource) + "\n";
    text += "# offsets in arcseconds: east, north, 1-sigma uncertainty; image flux optional\n";
    text += "galaxy = " + Shortest(system.galaxy.position.east) + " " +
            Shortest(system.galaxy.position.north);
    if (system.galaxy.sigma) {
        text += " " + Shortest(*system.galaxy.sigma);
    }
    text += "\n";
    for (const ObservedImage& image : system.images) {
        text.append("image = ").append(image.name);
        for (const double value : {image.position.east, image.position.north, image.sigma}) {
            text.append(" ").append(Shortest(value));
        }
        if (image.flux) {
            text.append(" ").append(Shortest(*image.flux));
        }
        text += "\n";
    }
    for (const ObservedDelay& delay : system.delays) {
        text += "delay = " + delay.first + " " + delay.second + " " + Shortest(delay.days) + " " +
                Shortest(delay.sigma) + "\n";
    }
    for (const std::string& reference : system.references) {
        text += "reference = " + OneLine(reference) + "\n";
    }
    return text;
}

}  // namespace fit
