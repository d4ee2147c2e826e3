#include "InfoPage.h"

#include <QPainter>
#include <vector>

#include "InfoSketch.h"
#include "Typesetting.h"

namespace picturegen {

namespace {

constexpr int kWidth = 784;
constexpr int kHeight = 558;
constexpr int kMargin = 16;       // left edge of the text
constexpr int kLineSpacing = 23;  // baseline to baseline
constexpr int kTextSize = 15;     // pixel size of the body text

// One word of running text, in its font.
struct Word {
    QString text;
    QFont font;
};

// Splits `text` into words of the body text; words between asterisks are set bold.
std::vector<Word> Words(const PictureFonts& fonts, const QString& text) {
    std::vector<Word> words;
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool bold = token.startsWith(QLatin1Char('*'));
        QString plain = token;
        plain.remove(QLatin1Char('*'));
        words.push_back({plain, fonts.Sans(kTextSize, bold)});
    }
    return words;
}

// One line of `words` as runs of text, a run for each stretch of words in the same font, so that
// the spaces inside a run come out even.
Box LineOf(const std::vector<Word>& words) {
    std::vector<Box> runs;
    QString run;
    for (std::size_t i = 0; i < words.size(); ++i) {
        run += words[i].text;
        const bool last = i + 1 == words.size();
        if (!last) {
            run += QLatin1Char(' ');
        }
        if (last || words[i + 1].font != words[i].font) {
            runs.push_back(Text(words[i].font, run));
            run.clear();
        }
    }
    return Row(std::move(runs));
}

// Sets `words` left-aligned in lines no wider than `width`, the first baseline at `baseline`.
void SetParagraph(QPainter& painter, const std::vector<Word>& words, double width, int baseline) {
    std::vector<Word> line;
    int lines = 0;
    auto flush = [&] {
        LineOf(line).draw(painter, kMargin, baseline + lines * kLineSpacing);
        line.clear();
        ++lines;
    };
    for (const Word& word : words) {
        line.push_back(word);
        if (line.size() > 1 && LineOf(line).width > width) {
            line.pop_back();
            flush();
            line.push_back(word);
        }
    }
    if (!line.empty()) {
        flush();
    }
}

void DrawTitle(QPainter& painter, const PictureFonts& fonts) {
    constexpr double kCentre = 396;  // a little right of the page's middle
    const Box title = Text(fonts.Sans(16, true), QStringLiteral("Gravitationslinsen"));
    title.draw(painter, kCentre - title.width / 2, 36);
}

void DrawIntroduction(QPainter& painter, const PictureFonts& fonts) {
    const QString text = QStringLiteral(
        "Kompakte Objekte wie Sterne, Schwarze Löcher oder Galaxien können als "
        "Gravitationslinsen wirken. Sie lenken das Licht weit entfernter Sterne oder Galaxien "
        "ab, die von der Erde aus gesehen hinter ihnen stehen. So entstehen ein verzerrtes Bild "
        "des Hintergrundobjekts und eine Verstärkung seines Lichts. Der Ablenkwinkel hängt von "
        "der Masse *M* des Linsensystems und vom Stoßparameter *b* der Lichtstrahlen ab, also "
        "davon, in welchem Abstand ein Strahl an der Linse vorbeiläuft.");
    SetParagraph(painter, Words(fonts, text), 740, 80);
}

// Pieces of the formulas, in the serif face: italic letters for quantities, upright digits
// and signs.
class FormulaKit {
public:
    explicit FormulaKit(const PictureFonts& fonts) : fonts_(fonts) {}

    Box Upright(const QString& text) const { return Text(fonts_.Serif(kSize), text); }
    Box Italic(const QString& text) const { return Text(fonts_.Serif(kSize, false, true), text); }
    Box BoldAlpha() const { return Text(fonts_.Serif(kSize, true), QString(QChar(0x03B1))); }
    Box Dot() const { return Row({Space(2), Upright(QString(QChar(0x00B7))), Space(2)}); }
    Box Relation(const QString& sign) const { return Row({Space(5), Upright(sign), Space(5)}); }
    Box Squared(Box base) const {
        return Script(std::move(base), Text(fonts_.Serif(kScriptSize), QStringLiteral("2")), 8);
    }
    Box Distance(char digit) const {
        return Script(Italic(QStringLiteral("d")),
                      Text(fonts_.Serif(kScriptSize), QString(QChar::fromLatin1(digit))), -5);
    }
    // 4 · G · M
    Box FourGM() const {
        return Row({Upright(QStringLiteral("4")), Dot(), Italic(QStringLiteral("G")), Dot(),
                    Italic(QStringLiteral("M"))});
    }
    Box Fraction(Box numerator, Box denominator) const {
        return picturegen::Fraction(std::move(numerator), std::move(denominator), kAxis);
    }

private:
    static constexpr int kSize = 20;
    static constexpr int kScriptSize = 13;
    static constexpr double kAxis = 5.0;  // fraction bars sit this far above the baseline
    const PictureFonts& fonts_;
};

// "… die Formel α = 4·G·M / (b·c²)."
void DrawDeflectionFormula(QPainter& painter, const PictureFonts& fonts) {
    const FormulaKit f(fonts);
    const Box formula = Row({
        f.BoldAlpha(),
        f.Relation(QStringLiteral("=")),
        f.Fraction(f.FourGM(), Row({f.Italic(QStringLiteral("b")), f.Dot(),
                                    f.Squared(f.Italic(QStringLiteral("c")))})),
        Text(fonts.Sans(kTextSize), QStringLiteral(".")),
    });
    const Box lead = Text(fonts.Sans(kTextSize),
                          QStringLiteral("Aus der Allgemeinen Relativitätstheorie ergibt sich für "
                                         "den Ablenkwinkel die Formel"));
    const Box sentence = Row({lead, Space(10), formula});
    sentence.draw(painter, kMargin, 419);
}

// "… mit der Formel r_E = √( 4·G·M / c² · d₁·d₂ / (d₁ + d₂) )."
void DrawEinsteinRadiusFormula(QPainter& painter, const PictureFonts& fonts) {
    const FormulaKit f(fonts);
    const Box radius = Script(f.Italic(QStringLiteral("r")),
                              Text(fonts.Serif(13, false, true), QStringLiteral("E")), -4);
    const Box root = Root(Row({
        Space(1),
        f.Fraction(f.FourGM(), f.Squared(f.Italic(QStringLiteral("c")))),
        f.Dot(),
        f.Fraction(Row({f.Distance('1'), f.Dot(), f.Distance('2')}),
                   Row({f.Distance('1'), f.Relation(QStringLiteral("+")), f.Distance('2')})),
        Space(1),
    }));
    const Box formula = Row({radius, f.Relation(QStringLiteral("=")), root,
                             Text(fonts.Sans(kTextSize), QStringLiteral("."))});
    const Box lead =
        Text(fonts.Sans(kTextSize),
             QStringLiteral("Den Radius des Einsteinrings berechnet man mit der Formel"));
    const Box sentence = Row({lead, Space(10), formula});
    sentence.draw(painter, kMargin, 477);
}

void DrawClosing(QPainter& painter, const PictureFonts& fonts) {
    const QFont font = fonts.Sans(kTextSize);
    Text(font, QStringLiteral("Dieses Programm berechnet, wie das Licht einer Hintergrundgalaxie "
                              "durch die Gravitations-"))
        .draw(painter, kMargin, 515);
    Text(font, QStringLiteral("wirkung einer kompakten, kugelförmigen Vordergrundgalaxie "
                              "abgelenkt wird."))
        .draw(painter, kMargin, 515 + kLineSpacing);
    // The text cursor of the editor the page was written in, after the final full stop.
    painter.fillRect(QRect(524, 522, 1, 23), QColor(128, 128, 128));
}

}  // namespace

QImage MakeInfoPicture(const PictureFonts& fonts) {
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    DrawTitle(painter, fonts);
    DrawIntroduction(painter, fonts);
    DrawLensSketch(painter, fonts);
    DrawDeflectionFormula(painter, fonts);
    DrawEinsteinRadiusFormula(painter, fonts);
    DrawClosing(painter, fonts);
    painter.end();
    return page;
}

}  // namespace picturegen
