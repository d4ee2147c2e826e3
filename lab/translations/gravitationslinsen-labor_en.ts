<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>lab</name>
    <message>
        <source>--proper-motion und --velocity zusammen gehen nicht: Beide geben, wie schnell die Linse vor der Quelle vorbeizieht.</source>
        <translation>--proper-motion and --velocity cannot go together: both give how fast the lens passes in front of the source.</translation>
    </message>
    <message>
        <source>Die Beobachtung „%1“ fehlt im Programm.</source>
        <translation>The observation &quot;%1&quot; is missing from the program.</translation>
    </message>
    <message>
        <source>Der Name der Beobachtungsdatei fehlt.</source>
        <translation>The name of the observation file is missing.</translation>
    </message>
    <message>
        <source>Der Maßstab</source>
        <translation>The scale</translation>
    </message>
    <message>
        <source>Zu einer Beobachtung gehört ein Maßstab über 0.</source>
        <translation>An observation needs a scale above 0.</translation>
    </message>
    <message>
        <source>Die Datei lässt sich nicht öffnen.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß für eine Beobachtung.</source>
        <translation>The file is too large for an observation.</translation>
    </message>
    <message>
        <source>Die Datei ist kein Text in UTF-8.</source>
        <translation>The file is not UTF-8 text.</translation>
    </message>
    <message>
        <source>Das ist keine Beobachtungsdatei: Die erste Zeile muss „%1“ lauten.</source>
        <translation>This is not an observation file: its first line must read &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>„Schlüssel = Wert“ erwartet.</source>
        <translation>&quot;key = value&quot; expected.</translation>
    </message>
    <message>
        <source>Unbekannter Schlüssel.</source>
        <translation>Unknown key.</translation>
    </message>
    <message>
        <source>Der Schlüssel steht zweimal.</source>
        <translation>The key appears twice.</translation>
    </message>
    <message>
        <source>Der Wert lässt sich nicht lesen.</source>
        <translation>The value cannot be read.</translation>
    </message>
    <message>
        <source>Der Wert liegt außerhalb des Erlaubten.</source>
        <translation>The value is out of range.</translation>
    </message>
    <message>
        <source>Zwei Bilder tragen denselben Namen.</source>
        <translation>Two images have the same name.</translation>
    </message>
    <message>
        <source>Die Laufzeit nennt ein Bild, das die Datei nicht hat.</source>
        <translation>The delay names an image the file does not have.</translation>
    </message>
    <message>
        <source>Es fehlt eine Angabe, oder es sind weniger als zwei Bilder.</source>
        <translation>A value is missing, or there are fewer than two images.</translation>
    </message>
    <message>
        <source>Mehr als acht Bilder kann das Labor nicht anpassen.</source>
        <translation>The lab cannot fit more than eight images.</translation>
    </message>
    <message>
        <source>Zeile %1 (%2): </source>
        <translation>Line %1 (%2): </translation>
    </message>
    <message>
        <source>Zeile %1: </source>
        <translation>Line %1: </translation>
    </message>
    <message>
        <source>Die Beobachtung lässt sich nicht lesen: %1</source>
        <translation>The observation cannot be read: %1</translation>
    </message>
    <message>
        <source>Es ist keine Beobachtung geöffnet.</source>
        <translation>No observation is open.</translation>
    </message>
    <message>
        <source>Die Anpassung ist nicht gelungen (%1).</source>
        <translation>The fit failed (%1).</translation>
    </message>
    <message>
        <source>Die beste Anpassung lässt sich im Labor nicht zeigen: %1</source>
        <translation>The best fit cannot be shown in the lab: %1</translation>
    </message>
    <message>
        <source>%1: kein Bild der Linse</source>
        <translation>%1: no image of the lens</translation>
    </message>
    <message>
        <source>%1: %2 mas daneben, μ = %3</source>
        <translation>%1: %2 mas off, μ = %3</translation>
    </message>
    <message>
        <source>gemessen %1 ± %2 d</source>
        <translation>measured %1 ± %2 d</translation>
    </message>
    <message>
        <source>Laufzeit %1: %2 d (%3)</source>
        <translation>Delay %1: %2 d (%3)</translation>
    </message>
    <message>
        <source>Laufzeit %1: – (%2)</source>
        <translation>Delay %1: – (%2)</translation>
    </message>
    <message>
        <source>H₀ aus den Laufzeiten: %1 ± %2 km/s/Mpc</source>
        <translation>H₀ from the delays: %1 ± %2 km/s/Mpc</translation>
    </message>
    <message>
        <source>Nur eine Szenendatei kann geöffnet werden.</source>
        <translation>Only one scene file can be opened.</translation>
    </message>
    <message>
        <source>%1 steht zweimal auf der Befehlszeile.</source>
        <translation>%1 is given twice on the command line.</translation>
    </message>
    <message>
        <source>--lens-at braucht zwei Zahlen X Y.</source>
        <translation>--lens-at needs two numbers X Y.</translation>
    </message>
    <message>
        <source>%1 braucht einen Wert.</source>
        <translation>%1 needs a value.</translation>
    </message>
    <message>
        <source>Unbekanntes Modell „%1“; möglich sind point, sis, sie und binary.</source>
        <translation>Unknown model "%1"; valid are point, sis, sie and binary.</translation>
    </message>
    <message>
        <source>Unbekannte Abtastung „%1“; möglich sind nearest, bilinear und smooth.</source>
        <translation>Unknown sampling "%1"; valid are nearest, bilinear and smooth.</translation>
    </message>
    <message>
        <source>Unbekannte Überlagerung „%1“; möglich sind marker, critical, caustics, cut, ring, axes und arrival-time.</source>
        <translation>Unknown overlay "%1"; valid are marker, critical, caustics, cut, ring, axes and arrival-time.</translation>
    </message>
    <message>
        <source>Unbekannte Option %1 (--help zeigt alle).</source>
        <translation>Unknown option %1 (--help lists them all).</translation>
    </message>
    <message>
        <source>%1 braucht eine Zahl, nicht „%2“.</source>
        <translation>%1 needs a number, not "%2".</translation>
    </message>
    <message>
        <source>Das Modell %1 nimmt %2 nicht.</source>
        <translation>The model %1 does not take %2.</translation>
    </message>
    <message>
        <source>Eine Szenendatei und Modelloptionen zusammen gehen nicht.</source>
        <translation>A scene file and model options cannot be given together.</translation>
    </message>
    <message>
        <source>GRAD</source>
        <translation>DEG</translation>
    </message>
    <message>
        <source>[--source DATEI]</source>
        <translation>[--source FILE]</translation>
    </message>
    <message>
        <source>Aufruf: gravitationslinsen-labor [SZENE.szene]</source>
        <translation>Usage: gravitationslinsen-labor [SCENE.szene]</translation>
    </message>
    <message>
        <source>           [--sampling nearest|bilinear|smooth]
           [--overlays marker,critical,caustics,cut,ring,axes,arrival-time]
           [--z-lens Z --z-source Z [--h0 H] [--omega-m W]
            | --d-lens KPC --d-source KPC]
           [--mass MSUN | --velocity-dispersion KMS]
           [--proper-motion MASYR | --velocity KMS]

Ohne Optionen beginnt das Labor mit der zuletzt gezeigten Szene. Mit den
Modelloptionen des Renderers beginnt es mit dieser Szene; Überlagerungen gibt
es dann nur, wenn sie genannt sind, und die Abtastung ist nearest.
Positionen in Pixeln von der Bildmitte aus, x nach rechts, y nach unten.
</source>
        <translation>           [--sampling nearest|bilinear|smooth]
           [--overlays marker,critical,caustics,cut,ring,axes,arrival-time]
           [--z-lens Z --z-source Z [--h0 H] [--omega-m W]
            | --d-lens KPC --d-source KPC]
           [--mass MSUN | --velocity-dispersion KMS]
           [--proper-motion MASYR | --velocity KMS]

Without options the lab starts with the scene it showed last. With the
renderer's model options it starts with that scene; overlays are then shown
only when named, and the sampling is nearest.
Positions in pixels from the centre of the picture, x to the right, y downwards.
</translation>
    </message>
    <message>
        <source>Die Datei gibt es nicht.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Die Datei darf nicht gelesen werden.</source>
        <translation>The file may not be read.</translation>
    </message>
    <message>
        <source>Das ist ein Ordner, kein Bild.</source>
        <translation>That is a folder, not a picture.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei.</source>
        <translation>That is not a regular file.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß.</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>Das ist kein Bild in einem bekannten Format.</source>
        <translation>That is not a picture in a known format.</translation>
    </message>
    <message>
        <source>Das Bild hat nicht die nötige Größe.</source>
        <translation>The picture does not have the required size.</translation>
    </message>
    <message>
        <source>Das Bild ist mit %1 × %2 Pixeln zu groß.</source>
        <translation>At %1 × %2 pixels the picture is too large.</translation>
    </message>
    <message>
        <source>Das Bild hat zu viele Pixel.</source>
        <translation>The picture has too many pixels.</translation>
    </message>
    <message>
        <source>Das Bild ist beschädigt oder unvollständig.</source>
        <translation>The picture is damaged or incomplete.</translation>
    </message>
    <message>
        <source>Beim Lesen ist ein Fehler aufgetreten.</source>
        <translation>An error occurred while reading.</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht als Quelle laden. %2</source>
        <translation>"%1" cannot be loaded as the source. %2</translation>
    </message>
    <message>
        <source>„%1“ ließ sich nicht schreiben. %2</source>
        <translation>"%1" could not be written. %2</translation>
    </message>
    <message>
        <source>Bilder (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>%1 px = %2 θE</source>
        <translation>%1 px = %2 θE</translation>
    </message>
    <message>
        <source>θ = %1</source>
        <translation>θ = %1</translation>
    </message>
    <message>
        <source>   → kein Strahl: Hier steht die Punktmasse selbst.</source>
        <translation>   → no ray: the point mass itself stands here.</translation>
    </message>
    <message>
        <source>%1   → β = %2 px   μ = %3</source>
        <translation>%1   → β = %2 px   μ = %3</translation>
    </message>
    <message>
        <source>%1 muss mindestens %2 sein.</source>
        <translation>%1 must be at least %2.</translation>
    </message>
    <message>
        <source>%1 muss größer als %2 sein.</source>
        <translation>%1 must be above %2.</translation>
    </message>
    <message>
        <source>%1 muss im Bereich %2%3; %4%5 liegen.</source>
        <translation>%1 must lie in %2%3; %4%5.</translation>
    </message>
    <message>
        <source>%1 muss eine endliche Zahl sein.</source>
        <translation>%1 must be a finite number.</translation>
    </message>
    <message>
        <source>θE</source>
        <translation>θE</translation>
    </message>
    <message>
        <source>Das Achsenverhältnis</source>
        <translation>The axis ratio</translation>
    </message>
    <message>
        <source>Der Winkel</source>
        <translation>The angle</translation>
    </message>
    <message>
        <source>Die Scherung</source>
        <translation>The shear</translation>
    </message>
    <message>
        <source>Der Scherwinkel</source>
        <translation>The shear angle</translation>
    </message>
    <message>
        <source>Das Massenverhältnis</source>
        <translation>The mass ratio</translation>
    </message>
    <message>
        <source>Der Abstand</source>
        <translation>The separation</translation>
    </message>
    <message>
        <source>Die Linsenposition</source>
        <translation>The lens position</translation>
    </message>
    <message>
        <source>Die Quellposition</source>
        <translation>The source position</translation>
    </message>
    <message>
        <source>Der Sternradius</source>
        <translation>The star radius</translation>
    </message>
    <message>
        <source>Der Stoßparameter u₀</source>
        <translation>The impact parameter u₀</translation>
    </message>
    <message>
        <source>Der Winkel der Spur</source>
        <translation>The angle of the track</translation>
    </message>
    <message>
        <source>Der Anfang der Spur</source>
        <translation>The start of the track</translation>
    </message>
    <message>
        <source>Das Ende der Spur</source>
        <translation>The end of the track</translation>
    </message>
    <message>
        <source>Die Zeit auf der Spur</source>
        <translation>The time on the track</translation>
    </message>
    <message>
        <source>Das Tempo</source>
        <translation>The speed</translation>
    </message>
    <message>
        <source>Für ein eigenes Bild fehlt die Bilddatei.</source>
        <translation>The picture file for a picture of your own is missing.</translation>
    </message>
    <message>
        <source>Das ist keine Szenendatei des Labors: Die erste Zeile muss „%1“ lauten.</source>
        <translation>This is not a scene file of the lab: its first line must read "%1".</translation>
    </message>
    <message>
        <source>Zeile %1: „Schlüssel = Wert“ erwartet.</source>
        <translation>Line %1: "key = value" expected.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Zahl. Erwartet wird eine Zahl mit Dezimalpunkt oder -komma, etwa „0.6“ oder „0,6“.</source>
        <translation>"%1" is not a number. A number is expected, with a decimal point or comma, such as "0.6" or "0,6".</translation>
    </message>
    <message>
        <source>„%1“ sind nicht zwei Zahlen. Erwartet werden zwei Zahlen mit einem Leerzeichen dazwischen, mit Dezimalpunkt oder -komma, etwa „40 -10“ oder „12,5 -3,5“.</source>
        <translation>"%1" is not two numbers. Two numbers with a space between them are expected, with a decimal point or comma, such as "40 -10" or "12,5 -3,5".</translation>
    </message>
    <message>
        <source>„%1“ ist hier nicht möglich. Möglich sind: %2.</source>
        <translation>"%1" is not possible here. Valid are: %2.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Einblendung. Möglich sind: %2, durch Kommas getrennt; nichts für keine.</source>
        <translation>"%1" is not an overlay. Valid are: %2, separated by commas; nothing for none.</translation>
    </message>
    <message>
        <source>Der Name der Bilddatei fehlt.</source>
        <translation>The name of the picture file is missing.</translation>
    </message>
    <message>
        <source>Zeile %1: unbekannter Schlüssel „%2“. Möglich sind: %3.</source>
        <translation>Line %1: unknown key "%2". Valid are: %3.</translation>
    </message>
    <message>
        <source>Zeile %1: „%2“ steht zweimal in der Datei, zuerst in Zeile %3.</source>
        <translation>Line %1: "%2" appears twice in the file, first on line %3.</translation>
    </message>
    <message>
        <source>Zeile %1 (%2): %3</source>
        <translation>Line %1 (%2): %3</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht öffnen: %2</source>
        <translation>"%1" cannot be opened: %2</translation>
    </message>
    <message>
        <source>„%1“ ist zu groß für eine Szenendatei.</source>
        <translation>"%1" is too large for a scene file.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Textdatei und damit keine Szenendatei.</source>
        <translation>"%1" is not a text file and so not a scene file.</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht lesen: %2</source>
        <translation>"%1" cannot be read: %2</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht anlegen: %2</source>
        <translation>"%1" cannot be created: %2</translation>
    </message>
    <message>
        <source>„%1“ ließ sich nicht schreiben: %2</source>
        <translation>"%1" could not be written: %2</translation>
    </message>
    <message>
        <source>Einsteinring</source>
        <translation>Einstein ring</translation>
    </message>
    <message>
        <source>Einsteinkreuz</source>
        <translation>Einstein cross</translation>
    </message>
    <message>
        <source>Doppellinse: Kaustik wird gekreuzt</source>
        <translation>Binary lens: crossing the caustic</translation>
    </message>
    <message>
        <source>Mikrolinse mit Planet</source>
        <translation>Microlens with a planet</translation>
    </message>
    <message>
        <source>Die Sonne als Linse (Milchstraße)</source>
        <translation>The Sun as a lens (Milky Way)</translation>
    </message>
    <message>
        <source>Quasar: Einsteinkreuz mit Laufzeiten</source>
        <translation>Quasar: Einstein cross with time delays</translation>
    </message>
    <message>
        <source>Quasar: Doppelbild mit Laufzeiten</source>
        <translation>Quasar: double image with time delays</translation>
    </message>
    <message>
        <source>Galaxienhaufen mit Riesenbögen</source>
        <translation>Galaxy cluster with giant arcs</translation>
    </message>
    <message>
        <source>Das Beispiel „%1“ fehlt im Programm.</source>
        <translation>The example "%1" is missing from the program.</translation>
    </message>
    <message>
        <source>Das Beispiel „%1“ lässt sich nicht lesen: %2</source>
        <translation>The example "%1" cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 (Sternscheibe)</source>
        <translation>%1 (star's disc)</translation>
    </message>
    <message>
        <source>∞ (Punktquelle)</source>
        <translation>∞ (point source)</translation>
    </message>
    <message>
        <source>μ an den Bildern: für eine Punktquelle in der Sternmitte</source>
        <translation>μ at the images: for a point source at the star's centre</translation>
    </message>
    <message>
        <source>%1″</source>
        <translation>%1″</translation>
    </message>
    <message>
        <source>%1 mas</source>
        <translation>%1 mas</translation>
    </message>
    <message>
        <source>%1 µas</source>
        <translation>%1 µas</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>Sattel</source>
        <translation>saddle</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>kpc</source>
        <translation>kpc</translation>
    </message>
    <message>
        <source>Mpc</source>
        <translation>Mpc</translation>
    </message>
    <message>
        <source>θE = %1 (%2 je px)</source>
        <translation>θE = %1 (%2 per px)</translation>
    </message>
    <message>
        <source>Masse in θE: %1 M☉</source>
        <translation>Mass inside θE: %1 M☉</translation>
    </message>
    <message>
        <source>D_l = %1 %4, D_s = %2 %4, D_ls = %3 %4</source>
        <translation>D_l = %1 %4, D_s = %2 %4, D_ls = %3 %4</translation>
    </message>
    <message>
        <source>t_E = %1 Tage</source>
        <translation>t_E = %1 days</translation>
    </message>
    <message>
        <source>Bild %1: %2 O, %3 N, Δt = %4</source>
        <translation>Image %1: %2 E, %3 N, Δt = %4</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 Tage</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>Rotverschiebungen und Entfernungen in kpc zusammen gehen nicht: Die Linse steht entweder bei den Galaxien oder in der Milchstraße.</source>
        <translation>Redshifts and distances in kpc together do not go: the lens stands either among the galaxies or in the Milky Way.</translation>
    </message>
    <message>
        <source>Für den Maßstab am Himmel fehlen --z-lens und --z-source oder --d-lens und --d-source.</source>
        <translation>The scale on the sky needs --z-lens and --z-source or --d-lens and --d-source.</translation>
    </message>
    <message>
        <source>Eine isotherme Linse wird mit --velocity-dispersion bemessen, nicht mit --mass.</source>
        <translation>An isothermal lens is sized by --velocity-dispersion, not by --mass.</translation>
    </message>
    <message>
        <source>Punktmassen werden mit --mass bemessen, nicht mit --velocity-dispersion.</source>
        <translation>Point masses are sized by --mass, not by --velocity-dispersion.</translation>
    </message>
    <message>
        <source>Die Quelle muss hinter der Linse stehen: z_s = %1 ist nicht größer als z_l = %2.</source>
        <translation>The source must stand behind the lens: z_s = %1 is not greater than z_l = %2.</translation>
    </message>
    <message>
        <source>Die Quelle muss hinter der Linse stehen: D_s = %1 kpc ist nicht größer als D_l = %2 kpc.</source>
        <translation>The source must stand behind the lens: D_s = %1 kpc is not greater than D_l = %2 kpc.</translation>
    </message>
    <message>
        <source>Die Himmelswerte passen nicht zusammen (%1).</source>
        <translation>The values on the sky do not fit together (%1).</translation>
    </message>
    <message>
        <source>„%1“ ist kein gültiger Wert für den Himmel.</source>
        <translation>"%1" is no valid value for the sky.</translation>
    </message>
</context>
<context>
    <name>lab::HelpDialog</name>
    <message>
        <source>&lt;h3&gt;Mikrolinsen&lt;/h3&gt;&lt;p&gt;Jedes Bild eines Quasars sieht man durch die Sterne der Linsengalaxie. Ihre Kaustiken bilden in der Quellebene ein Netz; läuft der Quasar dahinter entlang, flackert jedes Bild für sich. Die Seite &lt;b&gt;Mikrolinsen&lt;/b&gt; zeigt dieses Netz als Karte der Verstärkung.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;κ&lt;/b&gt; ist die Dichte der Masse am Ort des Bildes, &lt;b&gt;γ&lt;/b&gt; die Scherung, &lt;b&gt;κ glatt&lt;/b&gt; der Teil in dunkler Materie; der Rest sind Sterne. „Werte von“ übernimmt κ und γ von einem Bild der elliptischen Linse oder der isothermen Kugel.&lt;/li&gt;&lt;li&gt;Die Karte entsteht Strahl für Strahl: erst grob, dann immer feiner. Hell ist, wo die Quelle stark verstärkt wird; die hellen Linien sind Kaustiken der Sterne.&lt;/li&gt;&lt;li&gt;Die &lt;b&gt;Spur&lt;/b&gt; (Pfeil) an ihren Enden ziehen, die Größe der Quelle am Rand ihres Kreises. Darunter steht die Lichtkurve: je größer die Quelle, desto glatter.&lt;/li&gt;&lt;li&gt;Mit Rotverschiebungen und einer Geschwindigkeit in der Gruppe „Himmel“ zählt die Lichtkurve in Tagen.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h3&gt;Microlensing&lt;/h3&gt;&lt;p&gt;Each image of a quasar is seen through the stars of the lens galaxy. Their caustics form a network in the source plane; as the quasar moves behind it, each image flickers on its own. The page &lt;b&gt;Microlensing&lt;/b&gt; shows this network as a map of the magnification.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;κ&lt;/b&gt; is the density of mass at the image, &lt;b&gt;γ&lt;/b&gt; the shear, &lt;b&gt;κ smooth&lt;/b&gt; the part in dark matter; the rest is stars. “Values from” takes κ and γ from an image of the elliptical lens or the isothermal sphere.&lt;/li&gt;&lt;li&gt;The map builds up ray by ray: coarse first, then ever finer. Bright is where the source is strongly magnified; the bright lines are the stars' caustics.&lt;/li&gt;&lt;li&gt;Drag the &lt;b&gt;track&lt;/b&gt; (arrow) by its ends, and the source's size by the rim of its circle. Below is the light curve: the larger the source, the smoother.&lt;/li&gt;&lt;li&gt;With redshifts and a velocity in the group “Sky”, the light curve counts in days.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Der Himmel&lt;/h3&gt;&lt;p&gt;Die Gruppe &lt;b&gt;Himmel&lt;/b&gt; gibt der Szene einen Maßstab am Himmel. θE in Pixeln bleibt die Vergrößerung der Ansicht; die Himmelswerte legen fest, was ein Pixel bedeutet.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Kosmologisch:&lt;/b&gt; Linse und Quelle bei Rotverschiebungen z (Galaxien, Quasare), in einem flachen ΛCDM-Kosmos mit H₀ und Ωm („Kosmologie …“). &lt;b&gt;Milchstraße:&lt;/b&gt; Entfernungen in kpc (Sterne als Mikrolinsen).&lt;/li&gt;&lt;li&gt;Die Größe der Linse: ihre &lt;b&gt;Masse&lt;/b&gt; in Sonnenmassen (Punktmasse, Doppellinse) oder die &lt;b&gt;Geschwindigkeitsdispersion σ&lt;/b&gt; (isotherme Linsen). Daraus folgen θE in Bogensekunden, die Entfernungen, die kritische Flächendichte und die Masse innerhalb von θE unter „Messwerte“.&lt;/li&gt;&lt;li&gt;Ein &lt;b&gt;Maßstabsbalken&lt;/b&gt; unten links und Pfeile nach Norden und Osten oben rechts; Osten liegt am Himmel links.&lt;/li&gt;&lt;li&gt;Für jedes Bild einer Punktquelle stehen sein Ort in Bogensekunden und seine &lt;b&gt;Laufzeit&lt;/b&gt; Δt hinter dem ersten Bild in Tagen.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Ankunftszeit&lt;/b&gt; (Darstellung) zeichnet die Linien gleicher Ankunftszeit: Bilder entstehen, wo sie stillsteht, in Minima, Sattelpunkten und Maxima.&lt;/li&gt;&lt;li&gt;Eine &lt;b&gt;Eigenbewegung&lt;/b&gt; (mas pro Jahr) gibt die Einstein-Zeit t_E einer Mikrolinse.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h3&gt;The sky&lt;/h3&gt;&lt;p&gt;The group &lt;b&gt;Sky&lt;/b&gt; gives the scene a scale on the sky. θE in pixels stays the view's zoom; the sky values say what a pixel means.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Cosmological:&lt;/b&gt; lens and source at redshifts z (galaxies, quasars), in a flat ΛCDM universe with H₀ and Ωm (&quot;Cosmology …&quot;). &lt;b&gt;Milky Way:&lt;/b&gt; distances in kpc (stars as microlenses).&lt;/li&gt;&lt;li&gt;The lens's size: its &lt;b&gt;mass&lt;/b&gt; in solar masses (point mass, binary) or the &lt;b&gt;velocity dispersion σ&lt;/b&gt; (isothermal lenses). From it follow θE in arcseconds, the distances, the critical surface density and the mass inside θE under &quot;Read-outs&quot;.&lt;/li&gt;&lt;li&gt;A &lt;b&gt;scale bar&lt;/b&gt; in the lower left and arrows to north and east in the upper right; on the sky, east lies to the left.&lt;/li&gt;&lt;li&gt;Each image of a point source has its place in arcseconds and its &lt;b&gt;delay&lt;/b&gt; Δt behind the first image, in days.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Arrival time&lt;/b&gt; (Display) draws the lines of equal arrival time: images form where it stands still, in minima, saddles and maxima.&lt;/li&gt;&lt;li&gt;A &lt;b&gt;proper motion&lt;/b&gt; (mas per year) gives a microlens's Einstein time t_E.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Echte Linsen&lt;/h3&gt;&lt;p&gt;Astronomen finden eine Linse aus den Orten ihrer Bilder. &lt;b&gt;Beispiele → Echte Linsen → Beobachtung öffnen&lt;/b&gt; lädt ein beobachtetes System (eine Datei &lt;i&gt;.beobachtung&lt;/i&gt;): seine Bilder erscheinen als Kreuze mit ihren Namen, die Galaxie als Quadrat in der Mitte, der Maßstab in Bogensekunden liegt fest.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Eine Linie führt von jedem Bild der Linse zum beobachteten Bild; die Gruppe „Beobachtung“ nennt die Abweichung jedes Bildes und ihr Mittel (rms) in Millibogensekunden. Bewege Linse, Parameter und Quelle, bis die Linien verschwinden.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Anpassen&lt;/b&gt; (Strg+J) sucht Einsteinradius, Achsenverhältnis, Winkel, äußere Scherung und Quelle, deren Bilder den beobachteten am nächsten liegen.&lt;/li&gt;&lt;li&gt;Sind Laufzeiten gemessen, stehen die der Linse daneben, und aus beiden folgt die Hubble-Konstante H₀: die Laufzeiten wachsen mit 1/H₀.&lt;/li&gt;&lt;li&gt;Die Datei ist Text: Kopfzeile „gravitationslinsen observed 1“, dann &lt;i&gt;name&lt;/i&gt;, &lt;i&gt;z-lens&lt;/i&gt;, &lt;i&gt;z-source&lt;/i&gt;, &lt;i&gt;galaxy = Ost Nord [σ]&lt;/i&gt;, je Bild &lt;i&gt;image = Name Ost Nord σ [Fluss]&lt;/i&gt; in Bogensekunden (Ost positiv nach Osten) und &lt;i&gt;delay = A B Tage σ&lt;/i&gt;.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h3&gt;Real lenses&lt;/h3&gt;&lt;p&gt;Astronomers find a lens from where its images are. &lt;b&gt;Examples → Real Lenses → Open Observation&lt;/b&gt; loads an observed system (a &lt;i&gt;.beobachtung&lt;/i&gt; file): its images appear as crosses with their names, the galaxy as a square in the centre, and the scale in arcseconds is fixed.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;A line leads from each image of the lens to the observed image; the group &quot;Observation&quot; gives each image's offset and their mean (rms) in milliarcseconds. Move the lens, its parameters and the source until the lines vanish.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Fit&lt;/b&gt; (Ctrl+J) finds the Einstein radius, axis ratio, angle, external shear and source whose images lie closest to the observed ones.&lt;/li&gt;&lt;li&gt;Where delays were measured, the lens's stand beside them, and both give the Hubble constant H₀: the delays grow as 1/H₀.&lt;/li&gt;&lt;li&gt;The file is text: the header &quot;gravitationslinsen observed 1&quot;, then &lt;i&gt;name&lt;/i&gt;, &lt;i&gt;z-lens&lt;/i&gt;, &lt;i&gt;z-source&lt;/i&gt;, &lt;i&gt;galaxy = east north [σ]&lt;/i&gt;, per image &lt;i&gt;image = name east north σ [flux]&lt;/i&gt; in arcseconds (east positive towards east) and &lt;i&gt;delay = A B days σ&lt;/i&gt;.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Hilfe – Gravitationslinsen-Labor</source>
        <translation>Help – Gravitational Lensing Lab</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Das Labor&lt;/h2&gt;&lt;p&gt;Eine Masse im Vordergrund lenkt das Licht einer Quelle dahinter ab. Das obere Bild zeigt, was ein Beobachter sieht: die &lt;b&gt;gelinste&lt;/b&gt; Quelle. Das kleine Bild darunter zeigt die Quelle, wie sie ohne Linse aussähe (die &lt;b&gt;Quellebene&lt;/b&gt;).&lt;/p&gt;&lt;h3&gt;Bedienen&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Linse verschieben:&lt;/b&gt; im oberen Bild ziehen, doppelklicken oder die Pfeiltasten drücken (mit Umschalt 10 Pixel).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Quelle verschieben:&lt;/b&gt; im unteren Bild ziehen oder dort die Pfeiltasten drücken.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Schwarz&lt;/b&gt; ist, was außerhalb des Bildes der Quelle liegt; die gestrichelte Linie im unteren Bild zeigt, wo es endet.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Modell und Parameter&lt;/b&gt; rechts wählen; jeder Regler hat ein Eingabefeld.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Eigenes Bild:&lt;/b&gt; Strg+O oder eine Bilddatei auf das Fenster ziehen.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Szenen&lt;/b&gt; (Datei-Menü) halten alle Einstellungen in einer kleinen Textdatei fest, etwa für den Unterricht.&lt;/li&gt;&lt;li&gt;Strg+S speichert das Linsenbild als PNG, Strg+C kopiert es.&lt;/li&gt;&lt;li&gt;Die &lt;b&gt;Leertaste&lt;/b&gt; spielt die Lichtkurve ab und hält sie an, wo kein Knopf den Fokus hat.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Was zu sehen ist&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Einsteinradius θE:&lt;/b&gt; Steht die Quelle genau hinter einer runden Linse, wird sie zum Ring mit diesem Radius. Alle Winkel sind in Bildpixeln angegeben, auch in Vielfachen von θE.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Kritische Kurven&lt;/b&gt; (rot) liegen in der Bildebene: Dort wird ein Bild unendlich stark vergrößert.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Kaustiken&lt;/b&gt; (gelb) sind ihre Abbilder in der Quellebene. Überquert die Quelle eine Kaustik, entstehen oder verschwinden zwei Bilder.&lt;/li&gt;&lt;li&gt;Der &lt;b&gt;Schnitt&lt;/b&gt; (hellblau) der isothermen Linsen: Jenseits davon gibt es ein Bild weniger.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Vergrößerung μ:&lt;/b&gt; Wie viel heller ein Bild ist als die Quelle ohne Linse; ein negatives μ heißt, das Bild ist gespiegelt. Rechts stehen die Zahl der Bilder und die Gesamtvergrößerung einer punktförmigen Quelle in der Quellmitte; beim Stern steht μ an jedem Bild.&lt;/li&gt;&lt;li&gt;Die &lt;b&gt;Statuszeile&lt;/b&gt; verfolgt den Lichtstrahl unter der Maus: Winkel θ, wo er die Quellebene trifft (β, das Kreuz im unteren Bild), und die Vergrößerung dort.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;Die Modelle&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Punktmasse:&lt;/b&gt; ein Stern oder ein Schwarzes Loch. Der Punkt der Linse selbst bleibt schwarz.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Isotherme Kugel:&lt;/b&gt; eine Galaxie, deren Masse nach außen langsam abnimmt.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Elliptische Linse:&lt;/b&gt; eine abgeflachte Galaxie mit Achsenverhältnis q und Winkel; θE ist die große Halbachse ihrer kritischen Ellipse. Bis zu vier Bilder, das Einsteinkreuz.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Doppellinse:&lt;/b&gt; zwei Punktmassen, etwa ein Doppelstern oder ein Stern mit Planet.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Scherung&lt;/b&gt; stellt die Wirkung weiterer Massen in der Nähe dar.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Das Labor rechnet mit der Linsengleichung für kleine Winkel, β = θ − α(θ). Das klassische Fenster „Gravitationslinsen“ rechnet die Ablenkung der Punktmasse mit ihren exakten Winkeln.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;The lab&lt;/h2&gt;&lt;p&gt;A mass in the foreground bends the light of a source behind it. The upper picture shows what an observer sees: the &lt;b&gt;lensed&lt;/b&gt; source. The small picture below shows the source as it would look without the lens (the &lt;b&gt;source plane&lt;/b&gt;).&lt;/p&gt;&lt;h3&gt;Using it&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Move the lens:&lt;/b&gt; drag in the upper picture, double-click, or press the arrow keys (with Shift 10 pixels).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Move the source:&lt;/b&gt; drag in the lower picture, or press the arrow keys there.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Black&lt;/b&gt; is what lies outside the source's picture; the dashed line in the lower picture shows where it ends.&lt;/li&gt;&lt;li&gt;Choose the &lt;b&gt;model and its parameters&lt;/b&gt; on the right; every slider has an entry field.&lt;/li&gt;&lt;li&gt;&lt;b&gt;A picture of your own:&lt;/b&gt; Ctrl+O, or drag a picture file onto the window.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Scenes&lt;/b&gt; (File menu) keep all settings in a small text file, for a lesson for instance.&lt;/li&gt;&lt;li&gt;Ctrl+S saves the lensed image as PNG, Ctrl+C copies it.&lt;/li&gt;&lt;li&gt;The &lt;b&gt;space bar&lt;/b&gt; plays and pauses the light curve where no button has the focus.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;What you see&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Einstein radius θE:&lt;/b&gt; a source right behind a round lens becomes a ring of this radius. All angles are given in picture pixels, and in multiples of θE.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Critical curves&lt;/b&gt; (red) lie in the image plane: there an image is magnified without bound.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Caustics&lt;/b&gt; (yellow) are their images in the source plane. When the source crosses a caustic, two images appear or vanish.&lt;/li&gt;&lt;li&gt;The &lt;b&gt;cut&lt;/b&gt; (light blue) of the isothermal lenses: beyond it there is one image fewer.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Magnification μ:&lt;/b&gt; how much brighter an image is than the source without the lens; a negative μ means the image is mirrored. On the right are the number of images and the total magnification of a point source at the source centre; for the star, μ stands at each image.&lt;/li&gt;&lt;li&gt;The &lt;b&gt;status bar&lt;/b&gt; follows the light ray under the mouse: its angle θ, where it meets the source plane (β, the cross in the lower picture), and the magnification there.&lt;/li&gt;&lt;/ul&gt;&lt;h3&gt;The models&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Point mass:&lt;/b&gt; a star or a black hole. The lens's own point stays black.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Isothermal sphere:&lt;/b&gt; a galaxy whose mass thins out slowly outwards.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Elliptical lens:&lt;/b&gt; a flattened galaxy with axis ratio q and angle; θE is the semi-major axis of its critical ellipse. Up to four images: the Einstein cross.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Binary lens:&lt;/b&gt; two point masses, such as a double star or a star with a planet.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Shear&lt;/b&gt; stands for the pull of further masses nearby.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;The lab uses the lens equation for small angles, β = θ − α(θ). The classic window "Gravitationslinsen" computes the point mass's deflection with its exact angles.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Lichtkurven&lt;/h3&gt;&lt;p&gt;Zieht eine Linse vor einem Stern vorbei, wird er heller und wieder schwächer: die &lt;b&gt;Lichtkurve&lt;/b&gt;. Die Registerkarte „Lichtkurve“ zeigt sie für eine gerade Spur der Quelle.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;Die Spur&lt;/b&gt; liegt gestrichelt über dem unteren Bild. Sie beginnt am Kreis und endet am Quadrat, ein Pfeil zeigt ihre Richtung. Beide Enden lassen sich mit der Maus ziehen.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Stoßparameter u₀:&lt;/b&gt; der kleinste Abstand der Spur von der Linse, in Einsteinradien; dazu ihr &lt;b&gt;Winkel&lt;/b&gt;. Je kleiner u₀, desto heller der Höhepunkt.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Die Quelle steht immer auf der Spur&lt;/b&gt;, zur Zeit t. Wer sie von Hand verschiebt oder die Linse ändert, legt die Spur neu durch sie; wer die Spur ändert, nimmt die Quelle mit. u₀ ist nie negativ: Auf welcher Seite der Linse die Spur liegt, sagt ihr Winkel.&lt;/li&gt;&lt;li&gt;Fallen Bilder oder die Quelle aus dem gemessenen Ausschnitt, fehlt dort der Messwert; orange Dreiecke auf der Zeitachse markieren diese Zeiten („Bilder außerhalb des Bildes“).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Abspielen&lt;/b&gt; bewegt die Quelle entlang der Spur, so schnell, wie unter „Tempo“ steht (Einsteinradien je Sekunde); die &lt;b&gt;Leertaste&lt;/b&gt; spielt ab und hält an. Die Pfeilknöpfe gehen einen Schritt zurück oder vor, der Schieber wählt die Zeit t.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Drei Kurven&lt;/b&gt; gegen die Zeit t (in Durchgangszeiten des Einsteinradius): grau gestrichelt die Vergrößerung einer punktförmigen Quelle nach der Theorie, blau die des Sterns als Scheibe mit seinem Radius, orange gepunktet die im Bild gemessene (das gelinste Licht geteilt durch das ungelinste). Ein roter Strich zeigt die Zeit.&lt;/li&gt;&lt;li&gt;Quert die Quelle eine &lt;b&gt;Kaustik&lt;/b&gt;, schießt die Kurve der Punktquelle zu einer Spitze hoch; der Stern ist ausgedehnt und rundet sie ab.&lt;/li&gt;&lt;li&gt;&lt;b&gt;CSV exportieren…&lt;/b&gt; speichert die Kurve als Tabelle mit den Spalten t, u, Punktquelle, Stern und gemessen, etwa für eine Tabellenkalkulation.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Animation speichern…&lt;/b&gt; schreibt den Lauf entlang der Spur als animiertes WebP oder als nummerierte PNG-Bilder in einen neuen oder leeren Ordner. Ein Abbruch hinterlässt nichts.&lt;/li&gt;&lt;li&gt;Szenen halten die Spur, die Zeit und das Tempo mit fest; „Zurücksetzen“ stellt auch sie zurück.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;h3&gt;Light curves&lt;/h3&gt;&lt;p&gt;When a lens passes in front of a star, the star brightens and fades again: the &lt;b&gt;light curve&lt;/b&gt;. The tab "Light Curve" shows it for a straight track of the source.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;b&gt;The track&lt;/b&gt; is drawn dashed over the lower picture. It starts at the circle and ends at the square; an arrow shows its direction. Drag either end with the mouse.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Impact parameter u₀:&lt;/b&gt; the track's closest approach to the lens, in Einstein radii; with it the track's &lt;b&gt;angle&lt;/b&gt;. The smaller u₀, the brighter the peak.&lt;/li&gt;&lt;li&gt;&lt;b&gt;The source always stands on the track&lt;/b&gt;, at the time t. Moving it by hand or changing the lens lays the track through it anew; changing the track takes the source along. u₀ is never negative: the track's angle says on which side of the lens it passes.&lt;/li&gt;&lt;li&gt;Where images or the source fall outside the measured area, the measured value is left out; orange triangles on the time axis mark those times (“Images outside the picture”).&lt;/li&gt;&lt;li&gt;&lt;b&gt;Play&lt;/b&gt; moves the source along the track as fast as "Speed" says (Einstein radii per second); the &lt;b&gt;space bar&lt;/b&gt; plays and pauses. The arrow buttons step back or forth, the slider picks the time t.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Three curves&lt;/b&gt; against the time t (in Einstein-radius crossing times): dashed grey the magnification of a point source from theory, blue that of the star as a disc of its radius, dotted orange the one measured in the picture (the lensed light divided by the unlensed). A red line marks the time.&lt;/li&gt;&lt;li&gt;Where the source crosses a &lt;b&gt;caustic&lt;/b&gt;, the point-source curve shoots up to a spike; the star, being extended, rounds it off.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Export CSV…&lt;/b&gt; saves the curve as a table with the columns t, u, point, star and measured, for a spreadsheet say.&lt;/li&gt;&lt;li&gt;&lt;b&gt;Save Animation…&lt;/b&gt; writes the run along the track as an animated WebP or as numbered PNG pictures into a new or empty folder. A cancelled export leaves nothing behind.&lt;/li&gt;&lt;li&gt;Scenes keep the track, the time and the speed too; "Reset" resets them as well.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Beispiele&lt;/h3&gt;&lt;p&gt;Das Menü &lt;b&gt;Beispiele&lt;/b&gt; lädt fertige Szenen: einen Einsteinring, ein Einsteinkreuz, eine Doppellinse, deren Kaustik die Spur kreuzt, eine Mikrolinse mit Planet und, mit Entfernungen und Massen des Himmels, die Sonne als Linse, einen Quasar als Kreuz und als Doppelbild mit ihren Laufzeiten und einen Galaxienhaufen mit Riesenbögen. Eigene Szenen sind kleine Textdateien, die sich von Hand schreiben lassen: Zahlen mit Dezimalpunkt oder -komma, „#“ beginnt einen Kommentar.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Examples&lt;/h3&gt;&lt;p&gt;The menu &lt;b&gt;Examples&lt;/b&gt; loads ready scenes: an Einstein ring, an Einstein cross, a binary lens whose caustic the track crosses, a microlens with a planet and, with the distances and masses of the sky, the Sun as a lens, a quasar as a cross and as a double with their time delays, and a galaxy cluster with giant arcs. Scenes of your own are small text files that can be written by hand: numbers with a decimal point or comma, "#" starts a comment.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>lab::ImageView</name>
    <message>
        <source>Das gelinste Bild. Ziehen verschiebt die Linse, ein Doppelklick setzt sie; die Pfeiltasten verschieben sie um 1 Pixel, mit Umschalt um 10.</source>
        <translation>The lensed picture. Drag to move the lens, double-click to place it; the arrow keys move it by 1 pixel, with Shift by 10.</translation>
    </message>
</context>
<context>
    <name>lab::LabWindow</name>
    <message>
        <source>Mikrolinsen</source>
        <translation>Microlensing</translation>
    </message>
    <message>
        <source>Bild %1</source>
        <translation>Image %1</translation>
    </message>
    <message>
        <source>Übung: erfundenes Vierfachbild</source>
        <translation>Practice: a made-up quad</translation>
    </message>
    <message>
        <source>Ein vom Programm gemachtes Vierfachbild mit bekannter Linse, zum Üben</source>
        <translation>A quad made by the program with a known lens, for practice</translation>
    </message>
    <message>
        <source>&amp;Echte Linsen</source>
        <translation>&amp;Real Lenses</translation>
    </message>
    <message>
        <source>Beobachtung ö&amp;ffnen …</source>
        <translation>&amp;Open Observation …</translation>
    </message>
    <message>
        <source>Beobachtete Bildpositionen eines Linsensystems laden und die Linse daran anpassen</source>
        <translation>Load the observed image positions of a lens system and fit the lens to them</translation>
    </message>
    <message>
        <source>Beobachtung öffnen</source>
        <translation>Open Observation</translation>
    </message>
    <message>
        <source>Beobachtungen (*.%1)</source>
        <translation>Observations (*.%1)</translation>
    </message>
    <message>
        <source>Linse an&amp;passen</source>
        <translation>&amp;Fit the Lens</translation>
    </message>
    <message>
        <source>Linse und Quelle so einstellen, dass ihre Bilder den beobachteten am nächsten liegen</source>
        <translation>Set lens and source so that their images lie closest to the observed ones</translation>
    </message>
    <message>
        <source>Szenen (*.%1)</source>
        <translation>Scenes (*.%1)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Bild öffnen …</source>
        <translation>Open &amp;Picture…</translation>
    </message>
    <message>
        <source>Ein eigenes Bild als Quelle laden</source>
        <translation>Load a picture of your own as the source</translation>
    </message>
    <message>
        <source>Bild öffnen</source>
        <translation>Open Picture</translation>
    </message>
    <message>
        <source>Szene ö&amp;ffnen …</source>
        <translation>Open Sc&amp;ene…</translation>
    </message>
    <message>
        <source>Eine gespeicherte Szene laden</source>
        <translation>Load a saved scene</translation>
    </message>
    <message>
        <source>Szene öffnen</source>
        <translation>Open Scene</translation>
    </message>
    <message>
        <source>Szene s&amp;peichern …</source>
        <translation>Save Sce&amp;ne…</translation>
    </message>
    <message>
        <source>Alle Einstellungen als Szene speichern</source>
        <translation>Save all settings as a scene</translation>
    </message>
    <message>
        <source>Szene speichern</source>
        <translation>Save Scene</translation>
    </message>
    <message>
        <source>Linsenbild &amp;speichern …</source>
        <translation>&amp;Save Lensed Image…</translation>
    </message>
    <message>
        <source>Das Linsenbild als PNG speichern</source>
        <translation>Save the lensed image as PNG</translation>
    </message>
    <message>
        <source>Linsenbild speichern</source>
        <translation>Save Lensed Image</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Das Labor schließen</source>
        <translation>Close the lab</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Linsenbild &amp;kopieren</source>
        <translation>&amp;Copy Lensed Image</translation>
    </message>
    <message>
        <source>Das Linsenbild in die Zwischenablage kopieren</source>
        <translation>Copy the lensed image to the clipboard</translation>
    </message>
    <message>
        <source>&amp;Zurücksetzen</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>Alles auf die Anfangswerte zurücksetzen</source>
        <translation>Reset everything to the defaults</translation>
    </message>
    <message>
        <source>Beis&amp;piele</source>
        <translation>Wor&amp;ked Examples</translation>
    </message>
    <message>
        <source>Eine fertige Szene für den Unterricht laden</source>
        <translation>Load a ready scene for the classroom</translation>
    </message>
    <message>
        <source>Beispiel öffnen</source>
        <translation>Open example</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Erklärt, was das Labor zeigt</source>
        <translation>Explains what the lab shows</translation>
    </message>
    <message>
        <source>Ü&amp;ber das Labor</source>
        <translation>&amp;About the Lab</translation>
    </message>
    <message>
        <source>Version und Lizenz</source>
        <translation>Version and licence</translation>
    </message>
    <message>
        <source>Über das Labor</source>
        <translation>About the Lab</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Gravitationslinsen – Labor %1&lt;/h3&gt;&lt;p&gt;Ein Labor zum Gravitationslinseneffekt: Linsenmodelle, kritische Kurven und Kaustiken, Bilder und Vergrößerungen, live.&lt;/p&gt;&lt;p&gt;Freie Software unter der GNU General Public License, Version 3 oder später.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Gravitational Lensing – Lab %1&lt;/h3&gt;&lt;p&gt;A lab for gravitational lensing: lens models, critical curves and caustics, images and magnifications, live.&lt;/p&gt;&lt;p&gt;Free software under the GNU General Public License, version 3 or later.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Gravitationslinsen – Labor</source>
        <translation>Gravitational Lensing – Lab</translation>
    </message>
    <message>
        <source>Maus über das Linsenbild bewegen: Die Statuszeile verfolgt den Lichtstrahl.</source>
        <translation>Move the mouse over the lensed image: the status bar follows the light ray.</translation>
    </message>
    <message>
        <source>B&amp;eenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Linse und &amp;Quelle</source>
        <translation>Lens and So&amp;urce</translation>
    </message>
    <message>
        <source>Lichtkurve</source>
        <translation>Light Curve</translation>
    </message>
</context>
<context>
    <name>lab::SidePanel</name>
    <message>
        <source>&amp;Zurücksetzen</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>Stellt Modell, Parameter, Positionen, Quelle und Darstellung auf die Anfangswerte zurück.</source>
        <translation>Resets model, parameters, positions, source and display to the defaults.</translation>
    </message>
    <message>
        <source>Linse</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>Punktmasse</source>
        <translation>Point mass</translation>
    </message>
    <message>
        <source>Isotherme Kugel</source>
        <translation>Isothermal sphere</translation>
    </message>
    <message>
        <source>Elliptische Linse</source>
        <translation>Elliptical lens</translation>
    </message>
    <message>
        <source>Doppellinse</source>
        <translation>Binary lens</translation>
    </message>
    <message>
        <source>Das Linsenmodell: eine Punktmasse, eine singuläre isotherme Kugel (wie eine Galaxie), eine elliptische isotherme Linse oder zwei Punktmassen.</source>
        <translation>The lens model: a point mass, a singular isothermal sphere (like a galaxy), an elliptical isothermal lens or two point masses.</translation>
    </message>
    <message>
        <source>M&amp;odell</source>
        <translation>&amp;Model</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Einsteinradius θE in Pixeln. Bei der elliptischen Linse die große Halbachse der kritischen Ellipse; bei der Doppellinse der Einsteinradius der Gesamtmasse.</source>
        <translation>Einstein radius θE in pixels. For the elliptical lens the semi-major axis of the critical ellipse; for the binary lens the Einstein radius of the total mass.</translation>
    </message>
    <message>
        <source>&amp;Achsenverhältnis</source>
        <translation>&amp;Axis ratio</translation>
    </message>
    <message>
        <source>Achsenverhältnis q der elliptischen Linse: 1 ist rund, kleiner ist flacher.</source>
        <translation>Axis ratio q of the elliptical lens: 1 is round, smaller is flatter.</translation>
    </message>
    <message>
        <source>&amp;Winkel</source>
        <translation>A&amp;ngle</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Richtung der großen Achse (elliptische Linse) oder der Verbindungslinie der beiden Massen (Doppellinse), in Grad von +x nach +y.</source>
        <translation>Direction of the major axis (elliptical lens) or of the line joining the two masses (binary lens), in degrees from +x towards +y.</translation>
    </message>
    <message>
        <source>Massenverhältnis q = m₂/m₁ der Doppellinse, höchstens 1; ein Planet hat 0,001 bis 0,00001. Der Schieber ist logarithmisch: ein Strich je Zehnerpotenz.</source>
        <translation>Mass ratio q = m₂/m₁ of the binary lens, at most 1; a planet has 0.001 to 0.00001. The slider is logarithmic: the same distance for each power of ten.</translation>
    </message>
    <message>
        <source>Absta&amp;nd</source>
        <translation>Se&amp;paration</translation>
    </message>
    <message>
        <source>θ&amp;E</source>
        <translation>θE</translation>
    </message>
    <message>
        <source>Abstand der beiden Massen der Doppellinse, in Einsteinradien.</source>
        <translation>Separation of the two masses of the binary lens, in Einstein radii.</translation>
    </message>
    <message>
        <source>&amp;Scherung</source>
        <translation>&amp;Shear</translation>
    </message>
    <message>
        <source>Äußere Scherung γ, etwa durch einen nahen Galaxienhaufen; 0 ist keine.</source>
        <translation>External shear γ, for instance from a nearby galaxy cluster; 0 is none.</translation>
    </message>
    <message>
        <source>S&amp;cherwinkel</source>
        <translation>Shear an&amp;gle</translation>
    </message>
    <message>
        <source>Richtung der äußeren Scherung, in Grad von +x nach +y.</source>
        <translation>Direction of the external shear, in degrees from +x towards +y.</translation>
    </message>
    <message>
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Gala&amp;xie</source>
        <translation>Galax&amp;y</translation>
    </message>
    <message>
        <source>Die eingebaute Spiralgalaxie.</source>
        <translation>The built-in spiral galaxy.</translation>
    </message>
    <message>
        <source>S&amp;tern</source>
        <translation>S&amp;tar</translation>
    </message>
    <message>
        <source>Ein Stern als gleichmäßig helle Scheibe; seine Bilder werden mit ihrer Vergrößerung markiert.</source>
        <translation>A star as a uniformly bright disc; its images are marked with their magnification.</translation>
    </message>
    <message>
        <source>Ein eigenes Bild, eingepasst in den Rahmen (Strg+O oder auf das Fenster ziehen).</source>
        <translation>A picture of your own, fitted into the frame (Ctrl+O, or drag it onto the window).</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen …</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Ein eigenes Bild als Quelle laden (Strg+O).</source>
        <translation>Load a picture of your own as the source (Ctrl+O).</translation>
    </message>
    <message>
        <source>&amp;Radius</source>
        <translation>Ra&amp;dius</translation>
    </message>
    <message>
        <source>Radius der Sternscheibe in Pixeln.</source>
        <translation>Radius of the star's disc in pixels.</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>&amp;Linse</source>
        <translation>&amp;Lens</translation>
    </message>
    <message>
        <source>Ein kleines Zeichen am Ort der Linse.</source>
        <translation>A small mark where the lens stands.</translation>
    </message>
    <message>
        <source>Kritische Kur&amp;ven</source>
        <translation>Critical cur&amp;ves</translation>
    </message>
    <message>
        <source>Die kritischen Kurven: Dort ist die Vergrößerung unendlich.</source>
        <translation>The critical curves: there the magnification is infinite.</translation>
    </message>
    <message>
        <source>&amp;Kaustiken</source>
        <translation>&amp;Caustics</translation>
    </message>
    <message>
        <source>Die Kaustiken, die Bilder der kritischen Kurven in der Quellebene: Überquert die Quelle eine, entstehen oder verschwinden zwei Bilder.</source>
        <translation>The caustics, the images of the critical curves in the source plane: when the source crosses one, two images appear or vanish.</translation>
    </message>
    <message>
        <source>Schnitt</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Der Schnitt (cut) der isothermen Linsen: Außerhalb davon gibt es ein Bild weniger.</source>
        <translation>The cut of the isothermal lenses: outside it there is one image fewer.</translation>
    </message>
    <message>
        <source>Ein Kreis vom Radius θE um die Linse.</source>
        <translation>A circle of radius θE around the lens.</translation>
    </message>
    <message>
        <source>Die Achsen durch die Bildmitte.</source>
        <translation>The axes through the centre of the picture.</translation>
    </message>
    <message>
        <source>Nächstes Pixel</source>
        <translation>Nearest pixel</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>Glatt</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>Wie ein Lichtstrahl die Quelle abtastet: das nächste Pixel wie im klassischen Fenster, bilinear zwischen vier Pixeln, oder glatt mit 16 Strahlen je Pixel.</source>
        <translation>How a light ray samples the source: the nearest pixel as in the classic window, bilinear between four pixels, or smooth with 16 rays per pixel.</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Read-outs</translation>
    </message>
    <message>
        <source>Linse:</source>
        <translation>Lens:</translation>
    </message>
    <message>
        <source>Quellmitte:</source>
        <translation>Source centre:</translation>
    </message>
    <message>
        <source>Bilder:</source>
        <translation>Images:</translation>
    </message>
    <message>
        <source>μ gesamt:</source>
        <translation>Total μ:</translation>
    </message>
    <message>
        <source>Für eine punktförmige Quelle in der Quellmitte: die Zahl ihrer Bilder und ihre Gesamtvergrößerung. Positionen in Pixeln und in θE.</source>
        <translation>For a point source at the source centre: the number of its images and its total magnification. Positions in pixels and in θE.</translation>
    </message>
    <message>
        <source>&amp;Massenverhältnis</source>
        <translation>Mass rati&amp;o</translation>
    </message>
    <message>
        <source>Ei&amp;genes Bild</source>
        <translation>O&amp;wn picture</translation>
    </message>
    <message>
        <source>E&amp;insteinring</source>
        <translation>E&amp;instein ring</translation>
    </message>
    <message>
        <source>Achsenkre&amp;uz</source>
        <translation>A&amp;xes</translation>
    </message>
    <message>
        <source>Abtastung</source>
        <translation>Sampling</translation>
    </message>
    <message>
        <source>Ankunftszeit</source>
        <translation>Arrival time</translation>
    </message>
    <message>
        <source>Höhenlinien der Ankunftszeit τ(θ) = ½|θ − β|² − ψ(θ) für die Quellmitte: Die Bilder sitzen in ihren Minima, Sattelpunkten und Maxima.</source>
        <translation>Contours of the arrival time τ(θ) = ½|θ − β|² − ψ(θ) for the source centre: the images sit at its minima, saddle points and maxima.</translation>
    </message>
</context>
<context>
    <name>lab::SkyPanel</name>
    <message>
        <source>θE am Himmel</source>
        <translation>θE on the sky</translation>
    </message>
    <message>
        <source>Was die Größe der Linse am Himmel festlegt: ihre Masse (bei isothermen Linsen σ) oder θE in Bogensekunden. Mit θE liegt der Maßstab fest: der θE-Regler ändert dann die Linse, und ihre Masse in θE steht unter „Messwerte“.</source>
        <translation>What sets the lens's size on the sky: its mass (σ for isothermal lenses) or θE in arcseconds. With θE the scale is fixed: the θE slider then changes the lens, and its mass inside θE is under “Read-outs”.</translation>
    </message>
    <message>
        <source>Einsteinradius am Himmel in Bogensekunden</source>
        <translation>Einstein radius on the sky in arcseconds</translation>
    </message>
    <message>
        <source>Größe aus:</source>
        <translation>Size from:</translation>
    </message>
    <message>
        <source>θE (″):</source>
        <translation>θE (″):</translation>
    </message>
    <message>
        <source>σ</source>
        <translation>σ</translation>
    </message>
    <message>
        <source>Masse</source>
        <translation>Mass</translation>
    </message>
    <message>
        <source>Geschwindigkeit der Linse quer zur Sichtlinie in km/s; sie gibt die Einstein-Zeit t_E, wenn keine Eigenbewegung gesetzt ist. 0 ist keine.</source>
        <translation>The lens's velocity across the line of sight in km/s; it gives the Einstein time t_E when no proper motion is set. 0 is none.</translation>
    </message>
    <message>
        <source>v⊥ (km/s):</source>
        <translation>v⊥ (km/s):</translation>
    </message>
    <message>
        <source>Himmel</source>
        <translation>Sky</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Kosmologisch</source>
        <translation>Cosmological</translation>
    </message>
    <message>
        <source>Milchstraße</source>
        <translation>Milky Way</translation>
    </message>
    <message>
        <source>Ein Maßstab am Himmel: Galaxien und Quasare bei Rotverschiebungen, oder Sterne der Milchstraße in Entfernungen in kpc. θE in Pixeln bleibt die Vergrößerung der Ansicht; die Himmelswerte legen fest, was ein Pixel bedeutet.</source>
        <translation>A scale on the sky: galaxies and quasars at redshifts, or stars of the Milky Way at distances in kpc. θE in pixels stays the zoom of the view; the values on the sky set what a pixel means.</translation>
    </message>
    <message>
        <source>Maßstab:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>Rotverschiebung der Linse</source>
        <translation>The lens's redshift</translation>
    </message>
    <message>
        <source>Rotverschiebung der Quelle, größer als die der Linse</source>
        <translation>The source's redshift, greater than the lens's</translation>
    </message>
    <message>
        <source>Entfernung der Linse in Kiloparsec</source>
        <translation>The lens's distance in kiloparsecs</translation>
    </message>
    <message>
        <source>Entfernung der Quelle in Kiloparsec, größer als die der Linse</source>
        <translation>The source's distance in kiloparsecs, greater than the lens's</translation>
    </message>
    <message>
        <source>Masse der Punktmasse (bei der Doppellinse beider zusammen) in Sonnenmassen</source>
        <translation>Mass of the point mass (for the binary lens, of both together) in solar masses</translation>
    </message>
    <message>
        <source>Geschwindigkeitsdispersion σ der isothermen Linse in km/s</source>
        <translation>Velocity dispersion σ of the isothermal lens in km/s</translation>
    </message>
    <message>
        <source>Relative Eigenbewegung von Linse und Quelle in Millibogensekunden pro Jahr; sie gibt die Einstein-Zeit t_E. 0 ist keine.</source>
        <translation>Relative proper motion of lens and source in milliarcseconds per year; it gives the Einstein time t_E. 0 is none.</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>z Linse:</source>
        <translation>z lens:</translation>
    </message>
    <message>
        <source>z Quelle:</source>
        <translation>z source:</translation>
    </message>
    <message>
        <source>D Linse (kpc):</source>
        <translation>D lens (kpc):</translation>
    </message>
    <message>
        <source>D Quelle (kpc):</source>
        <translation>D source (kpc):</translation>
    </message>
    <message>
        <source>Masse (M☉):</source>
        <translation>Mass (M☉):</translation>
    </message>
    <message>
        <source>σ (km/s):</source>
        <translation>σ (km/s):</translation>
    </message>
    <message>
        <source>μ rel (mas/a):</source>
        <translation>μ rel (mas/yr):</translation>
    </message>
    <message>
        <source>Kosmologie …</source>
        <translation>Cosmology …</translation>
    </message>
    <message>
        <source>Hubble-Konstante H0 und Materiedichte Ωm des flachen ΛCDM-Modells.</source>
        <translation>Hubble constant H0 and matter density Ωm of the flat ΛCDM model.</translation>
    </message>
    <message>
        <source>Kosmologie</source>
        <translation>Cosmology</translation>
    </message>
    <message>
        <source>Hubble-Konstante in km/s/Mpc</source>
        <translation>Hubble constant in km/s/Mpc</translation>
    </message>
    <message>
        <source>Materiedichte heute, in Einheiten der kritischen Dichte; der Rest ist die kosmologische Konstante</source>
        <translation>Matter density today, in units of the critical density; the rest is the cosmological constant</translation>
    </message>
    <message>
        <source>H0 (km/s/Mpc):</source>
        <translation>H0 (km/s/Mpc):</translation>
    </message>
    <message>
        <source>Ωm:</source>
        <translation>Ωm:</translation>
    </message>
</context>
<context>
    <name>lab::SourceView</name>
    <message>
        <source>%L1-fach · Doppelklick: alles</source>
        <translation>×%L1 · double click: everything</translation>
    </message>
    <message>
        <source>Die Quellebene ohne Linse, mit Kaustiken und Schnitt. Ziehen oder die Pfeiltasten verschieben die Quelle gegen die Linse; das Kreuz zeigt, wohin der Strahl unter der Maus im Linsenbild trifft. Das Mausrad oder + und − vergrößern um die Linse, ein Doppelklick zeigt wieder alles.</source>
        <translation>The source plane without the lens, with caustics and cut. Drag, or use the arrow keys, to move the source against the lens; the cross shows where the ray under the mouse in the lensed image lands. The mouse wheel, or + and −, magnifies about the lens; a double click shows everything again.</translation>
    </message>
</context>
<context>
    <name>lab::ObservationPanel</name>
    <message numerus="yes">
        <source>%n Bild(er) der Linse ohne beobachtetes Gegenstück</source>
        <translation>
            <numerusform>%n image of the lens without an observed counterpart</numerusform>
            <numerusform>%n images of the lens without an observed counterpart</numerusform>
        </translation>
    </message>
    <message>
        <source>Beobachtung</source>
        <translation>Observation</translation>
    </message>
    <message>
        <source>Anpassen</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Sucht Linse (Einsteinradius, Achsenverhältnis, Winkel, äußere Scherung) und Quelle, deren Bilder den beobachteten am nächsten liegen, und stellt sie ein.</source>
        <translation>Finds the lens (Einstein radius, axis ratio, angle, external shear) and source whose images lie closest to the observed ones, and sets them.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Blendet die Beobachtung aus; die Linse bleibt, wie sie ist.</source>
        <translation>Hides the observation; the lens stays as it is.</translation>
    </message>
    <message>
        <source>Die beobachteten Bilder (Kreuze) und wie weit die Bilder der Linse davon liegen (Linien). Bewege Linse, Parameter und Quelle, bis die Linien verschwinden, oder lass das Labor anpassen.</source>
        <translation>The observed images (crosses) and how far the lens's images lie from them (lines). Move the lens, its parameters and the source until the lines vanish, or let the lab fit.</translation>
    </message>
    <message>
        <source>Die Doppellinse lässt sich nicht mit den Bildern vergleichen; wähle ein anderes Modell.</source>
        <translation>The binary lens cannot be compared with the images; choose another model.</translation>
    </message>
    <message>
        <source>Abweichung (rms): %1 mas, %2 von %3 Bildern getroffen</source>
        <translation>Offset (rms): %1 mas, %2 of %3 images matched</translation>
    </message>
</context>
</TS>