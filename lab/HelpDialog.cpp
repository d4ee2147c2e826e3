#include "HelpDialog.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace lab {

// The light curves' section of the help, a text of its own so that each section can be translated
// and changed alone.
QString HelpDialog::lightCurveHelp() {
    return tr(
        "<h3>Lichtkurven</h3>"
        "<p>Zieht eine Linse vor einem Stern vorbei, wird er heller und wieder schwächer: die "
        "<b>Lichtkurve</b>. Die Registerkarte „Lichtkurve“ zeigt sie für eine gerade Spur der "
        "Quelle.</p>"
        "<ul>"
        "<li><b>Die Spur</b> liegt gestrichelt über dem unteren Bild. Sie beginnt am Kreis und "
        "endet am Quadrat, ein Pfeil zeigt ihre Richtung. Beide Enden lassen sich mit der Maus "
        "ziehen.</li>"
        "<li><b>Stoßparameter u₀:</b> der kleinste Abstand der Spur von der Linse, in "
        "Einsteinradien; dazu ihr <b>Winkel</b>. Je kleiner u₀, desto heller der "
        "Höhepunkt.</li>"
        "<li><b>Die Quelle steht immer auf der Spur</b>, zur Zeit t. Wer sie von Hand "
        "verschiebt oder die Linse ändert, legt die Spur neu durch sie; wer die Spur "
        "ändert, nimmt die Quelle mit. u₀ ist nie negativ: Auf welcher Seite der Linse "
        "die Spur liegt, sagt ihr Winkel.</li><li>Fallen Bilder oder die Quelle aus dem "
        "gemessenen Ausschnitt, fehlt dort der Messwert; orange Dreiecke auf der "
        "Zeitachse markieren diese Zeiten („Bilder außerhalb des Bildes“).</li>"
        "<li><b>Abspielen</b> bewegt die Quelle entlang der Spur, so schnell, wie unter "
        "„Tempo“ steht (Einsteinradien je Sekunde); die <b>Leertaste</b> spielt ab und hält "
        "an. Die Pfeilknöpfe gehen einen Schritt zurück oder vor, der Schieber wählt die Zeit "
        "t.</li>"
        "<li><b>Drei Kurven</b> gegen die Zeit t (in Durchgangszeiten des Einsteinradius): "
        "grau gestrichelt die Vergrößerung einer punktförmigen Quelle nach der Theorie, blau "
        "die des Sterns als Scheibe mit seinem Radius, orange gepunktet die im Bild gemessene "
        "(das gelinste Licht geteilt durch das ungelinste). Ein roter Strich zeigt die "
        "Zeit.</li>"
        "<li>Quert die Quelle eine <b>Kaustik</b>, schießt die Kurve der Punktquelle zu einer "
        "Spitze hoch; der Stern ist ausgedehnt und rundet sie ab.</li>"
        "<li><b>CSV exportieren…</b> speichert die Kurve als Tabelle mit den Spalten t, u, "
        "Punktquelle, Stern und gemessen, etwa für eine Tabellenkalkulation.</li>"
        "<li><b>Animation speichern…</b> schreibt den Lauf entlang der Spur als animiertes "
        "WebP oder als nummerierte PNG-Bilder in einen neuen oder leeren Ordner. Ein Abbruch "
        "hinterlässt nichts.</li>"
        "<li>Szenen halten die Spur, die Zeit und das Tempo mit fest; „Zurücksetzen“ stellt "
        "auch sie zurück.</li>"
        "</ul>");
}

QString HelpDialog::examplesHelp() {
    return tr(
        "<h3>Beispiele</h3>"
        "<p>Das Menü <b>Beispiele</b> lädt fertige Szenen: einen Einsteinring, ein "
        "Einsteinkreuz, eine Doppellinse, deren Kaustik die Spur kreuzt, eine Mikrolinse mit "
        "Planet und, mit Entfernungen und Massen des Himmels, die Sonne als Linse, einen Quasar "
        "als Kreuz und als Doppelbild mit ihren Laufzeiten und einen Galaxienhaufen mit "
        "Riesenbögen. Eigene Szenen sind kleine Textdateien, die sich von Hand schreiben "
        "lassen: Zahlen mit Dezimalpunkt oder -komma, „#“ beginnt einen Kommentar.</p>");
}

QString HelpDialog::skyHelp() {
    return tr(
        "<h3>Der Himmel</h3><p>Die Gruppe <b>Himmel</b> gibt der Szene einen Maßstab am "
        "Himmel. θE in Pixeln bleibt die Vergrößerung der Ansicht; die Himmelswerte legen "
        "fest, was ein Pixel bedeutet.</p><ul><li><b>Kosmologisch:</b> Linse und Quelle "
        "bei Rotverschiebungen z (Galaxien, Quasare), in einem flachen ΛCDM-Kosmos mit H₀ "
        "und Ωm („Kosmologie …“). <b>Milchstraße:</b> Entfernungen in kpc (Sterne als "
        "Mikrolinsen).</li><li>Die Größe der Linse: ihre <b>Masse</b> in Sonnenmassen "
        "(Punktmasse, Doppellinse) oder die <b>Geschwindigkeitsdispersion σ</b> "
        "(isotherme Linsen). Daraus folgen θE in Bogensekunden, die Entfernungen, die "
        "kritische Flächendichte und die Masse innerhalb von θE unter "
        "„Messwerte“.</li><li>Ein <b>Maßstabsbalken</b> unten links und Pfeile nach "
        "Norden und Osten oben rechts; Osten liegt am Himmel links.</li><li>Für jedes "
        "Bild einer Punktquelle stehen sein Ort in Bogensekunden und seine "
        "<b>Laufzeit</b> Δt hinter dem ersten Bild in Tagen.</li><li><b>Ankunftszeit</b> "
        "(Darstellung) zeichnet die Linien gleicher Ankunftszeit: Bilder entstehen, wo "
        "sie stillsteht, in Minima, Sattelpunkten und Maxima.</li><li>Eine "
        "<b>Eigenbewegung</b> (mas pro Jahr) gibt die Einstein-Zeit t_E einer "
        "Mikrolinse.</li></ul>");
}

QString HelpDialog::observationHelp() {
    return tr(
        "<h3>Echte Linsen</h3>"
        "<p>Astronomen finden eine Linse aus den Orten ihrer Bilder. <b>Beispiele → Echte "
        "Linsen → Beobachtung öffnen</b> lädt ein beobachtetes System (eine Datei "
        "<i>.beobachtung</i>): seine Bilder erscheinen als Kreuze mit ihren Namen, die "
        "Galaxie als Quadrat in der Mitte, der Maßstab in Bogensekunden liegt fest.</p>"
        "<ul><li>Eine Linie führt von jedem Bild der Linse zum beobachteten Bild; die Gruppe "
        "„Beobachtung“ nennt die Abweichung jedes Bildes und ihr Mittel (rms) in "
        "Millibogensekunden. Bewege Linse, Parameter und Quelle, bis die Linien "
        "verschwinden.</li>"
        "<li><b>Anpassen</b> (Strg+J) sucht Einsteinradius, Achsenverhältnis, Winkel, äußere "
        "Scherung und Quelle, deren Bilder den beobachteten am nächsten liegen.</li>"
        "<li>Sind Laufzeiten gemessen, stehen die der Linse daneben, und aus beiden folgt die "
        "Hubble-Konstante H₀: die Laufzeiten wachsen mit 1/H₀.</li>"
        "<li>Die Datei ist Text: Kopfzeile „gravitationslinsen observed 1“, dann "
        "<i>name</i>, <i>z-lens</i>, <i>z-source</i>, <i>galaxy = Ost Nord [σ]</i>, je Bild "
        "<i>image = Name Ost Nord σ [Fluss]</i> in Bogensekunden (Ost positiv nach Osten) und "
        "<i>delay = A B Tage σ</i>.</li></ul>");
}

QString HelpDialog::microlensingHelp() {
    return tr(
        "<h3>Mikrolinsen</h3>"
        "<p>Jedes Bild eines Quasars sieht man durch die Sterne der Linsengalaxie. Ihre "
        "Kaustiken bilden in der Quellebene ein Netz; läuft der Quasar dahinter entlang, "
        "flackert jedes Bild für sich. Die Seite <b>Mikrolinsen</b> zeigt dieses Netz als "
        "Karte der Verstärkung.</p>"
        "<ul><li><b>κ</b> ist die Dichte der Masse am Ort des Bildes, <b>γ</b> die Scherung, "
        "<b>κ glatt</b> der Teil in dunkler Materie; der Rest sind Sterne. „Werte von“ "
        "übernimmt κ und γ von einem Bild der elliptischen Linse oder der isothermen "
        "Kugel.</li>"
        "<li>Die Karte entsteht Strahl für Strahl: erst grob, dann immer feiner. Hell ist, "
        "wo die Quelle stark verstärkt wird; die hellen Linien sind Kaustiken der "
        "Sterne.</li>"
        "<li>Die <b>Spur</b> (Pfeil) an ihren Enden ziehen, die Größe der Quelle am Rand "
        "ihres Kreises. Darunter steht die Lichtkurve: je größer die Quelle, desto "
        "glatter.</li>"
        "<li>Mit Rotverschiebungen und einer Geschwindigkeit in der Gruppe „Himmel“ zählt "
        "die Lichtkurve in Tagen.</li></ul>");
}

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("helpDialog"));
    setWindowTitle(tr("Hilfe – Gravitationslinsen-Labor"));
    auto* text = new QTextBrowser(this);
    text->setOpenExternalLinks(false);
    text->setHtml(
        tr("<h2>Das Labor</h2>"
           "<p>Eine Masse im Vordergrund lenkt das Licht einer Quelle dahinter ab. Das obere Bild "
           "zeigt, was ein Beobachter sieht: die <b>gelinste</b> Quelle. Das kleine Bild darunter "
           "zeigt die Quelle, wie sie ohne Linse aussähe (die <b>Quellebene</b>).</p>"
           "<h3>Bedienen</h3>"
           "<ul>"
           "<li><b>Linse verschieben:</b> im oberen Bild ziehen, doppelklicken oder die "
           "Pfeiltasten drücken (mit Umschalt 10 Pixel).</li>"
           "<li><b>Quelle verschieben:</b> im unteren Bild ziehen oder dort die Pfeiltasten "
           "drücken.</li>"
           "<li><b>Schwarz</b> ist, was außerhalb des Bildes der Quelle liegt; die "
           "gestrichelte Linie im unteren Bild zeigt, wo es endet.</li>"
           "<li><b>Modell und Parameter</b> rechts wählen; jeder Regler hat ein Eingabefeld.</li>"
           "<li><b>Eigenes Bild:</b> Strg+O oder eine Bilddatei auf das Fenster ziehen.</li>"
           "<li><b>Szenen</b> (Datei-Menü) halten alle Einstellungen in einer kleinen Textdatei "
           "fest, etwa für den Unterricht.</li>"
           "<li>Strg+S speichert das Linsenbild als PNG, Strg+C kopiert es.</li>"
           "<li>Die <b>Leertaste</b> spielt die Lichtkurve ab und hält sie an, wo kein Knopf "
           "den Fokus hat.</li>"
           "</ul>"
           "<h3>Was zu sehen ist</h3>"
           "<ul>"
           "<li><b>Einsteinradius θE:</b> Steht die Quelle genau hinter einer runden Linse, wird "
           "sie zum Ring mit diesem Radius. Alle Winkel sind in Bildpixeln angegeben, auch in "
           "Vielfachen von θE.</li>"
           "<li><b>Kritische Kurven</b> (rot) liegen in der Bildebene: Dort wird ein Bild "
           "unendlich stark vergrößert.</li>"
           "<li><b>Kaustiken</b> (gelb) sind ihre Abbilder in der Quellebene. Überquert die "
           "Quelle eine Kaustik, entstehen oder verschwinden zwei Bilder.</li>"
           "<li>Der <b>Schnitt</b> (hellblau) der isothermen Linsen: Jenseits davon gibt "
           "es ein Bild weniger.</li>"
           "<li><b>Vergrößerung μ:</b> Wie viel heller ein Bild ist als die Quelle ohne Linse; "
           "ein negatives μ heißt, das Bild ist gespiegelt. Rechts stehen die Zahl der Bilder und "
           "die Gesamtvergrößerung einer punktförmigen Quelle in der Quellmitte; beim Stern steht "
           "μ an jedem Bild.</li>"
           "<li>Die <b>Statuszeile</b> verfolgt den Lichtstrahl unter der Maus: Winkel θ, wo er "
           "die Quellebene trifft (β, das Kreuz im unteren Bild), und die Vergrößerung dort.</li>"
           "</ul>"
           "<h3>Die Modelle</h3>"
           "<ul>"
           "<li><b>Punktmasse:</b> ein Stern oder ein Schwarzes Loch. Der Punkt der Linse selbst "
           "bleibt schwarz.</li>"
           "<li><b>Isotherme Kugel:</b> eine Galaxie, deren Masse nach außen langsam abnimmt.</li>"
           "<li><b>Elliptische Linse:</b> eine abgeflachte Galaxie mit Achsenverhältnis q und "
           "Winkel; θE ist die große Halbachse ihrer kritischen Ellipse. Bis zu vier Bilder, das "
           "Einsteinkreuz.</li>"
           "<li><b>Doppellinse:</b> zwei Punktmassen, etwa ein Doppelstern oder ein Stern mit "
           "Planet.</li>"
           "<li><b>Scherung</b> stellt die Wirkung weiterer Massen in der Nähe dar.</li>"
           "</ul>"
           "<p>Das Labor rechnet mit der Linsengleichung für kleine Winkel, "
           "β = θ − α(θ). Das klassische Fenster „Gravitationslinsen“ rechnet die Ablenkung der "
           "Punktmasse mit ihren exakten Winkeln.</p>") +
        lightCurveHelp() + skyHelp() + examplesHelp() + observationHelp() + microlensingHelp());
    text->setMinimumSize(560, 520);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

}  // namespace lab
