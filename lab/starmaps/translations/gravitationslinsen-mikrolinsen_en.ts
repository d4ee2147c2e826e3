<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>lab::starmaps::MapCurveChart</name>
    <message>
        <source>Karte wird berechnet…</source>
        <translation>Computing the map…</translation>
    </message>
    <message>
        <source>Lichtkurve: die Verstärkung der Quelle, während sie die Spur entlangläuft</source>
        <translation>Light curve: the source's magnification as it runs along the track</translation>
    </message>
    <message>
        <source>Mittel (ohne Sterne)</source>
        <translation>Mean (without stars)</translation>
    </message>
    <message>
        <source>Quelle entlang der Spur</source>
        <translation>Source along the track</translation>
    </message>
    <message>
        <source>Weg entlang der Spur (θE)</source>
        <translation>Distance along the track (θE)</translation>
    </message>
    <message>
        <source>t (Tage)</source>
        <translation>t (days)</translation>
    </message>
    <message>
        <source>|μ|</source>
        <translation>|μ|</translation>
    </message>
</context>
<context>
    <name>lab::starmaps::StarMapPage</name>
    <message>
        <source>Keine Karte: siehe oben</source>
        <translation>No map: see above</translation>
    </message>
    <message>
        <source>%L1 Sterne · Mittel |μ| %L2, ohne Sterne %L3</source>
        <translation>%L1 stars · mean |μ| %L2, without stars %L3</translation>
    </message>
    <message>
        <source>%L1 Millionen Strahlen. Die Karte zeigt die Verstärkung einer Punktquelle, die Lichtkurve die der gewählten Quelle. Das Mittel einer kleinen Karte weicht von dem ohne Sterne ab, weil die Zahl der Sterne vor ihr schwankt.</source>
        <translation>%L1 million rays. The map shows the magnification of a point source, the light curve that of the chosen source. The mean of a small map differs from that without stars because the number of stars in front of it varies.</translation>
    </message>
    <message>
        <source>%1: κ %L2, γ %L3, μ %L4</source>
        <translation>%1: κ %L2, γ %L3, μ %L4</translation>
    </message>
    <message>
        <source>Akkretionsscheibe</source>
        <translation>Accretion disc</translation>
    </message>
    <message>
        <source>Der Teil von κ in glatter (dunkler) Materie; der Rest, κ − κ glatt, sind Sterne</source>
        <translation>The part of κ in smooth (dark) matter; the rest, κ − κ smooth, is stars</translation>
    </message>
    <message>
        <source>Diese Karte bräuchte %L1 Millionen Strahlen; höchstens %L2 Millionen gehen. Kleinere Karte, weniger Pixel oder Strahlen je Pixel wählen.</source>
        <translation>This map would need %L1 million rays; at most %L2 million are possible. Choose a smaller map, fewer pixels or fewer rays per pixel.</translation>
    </message>
    <message>
        <source>Dieselbe Zahl gibt dasselbe Sternfeld</source>
        <translation>The same number gives the same star field</translation>
    </message>
    <message>
        <source>Dieses Bild liegt zu nah an einer kritischen Linie der Linse: 1 − κ − γ und 1 − κ + γ müssen mindestens 0,05 von 0 entfernt sein.</source>
        <translation>This image lies too close to a critical line of the lens: 1 − κ − γ and 1 − κ + γ must be at least 0.05 away from 0.</translation>
    </message>
    <message>
        <source>Gauß</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <source>Größe der Quelle; auch am Rand des Kreises in der Karte ziehen</source>
        <translation>Size of the source; you can also drag the rim of the circle in the map</translation>
    </message>
    <message>
        <source>Kantenlänge</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>Karte wird berechnet…</source>
        <translation>Computing the map…</translation>
    </message>
    <message>
        <source>Karte wird berechnet: %1 von %2 Durchgängen…</source>
        <translation>Computing the map: %1 of %2 passes…</translation>
    </message>
    <message>
        <source>Konvergenz κ am Ort des Bildes: Sterne und glatte Materie zusammen</source>
        <translation>Convergence κ at the image: stars and smooth matter together</translation>
    </message>
    <message>
        <source>Masse der Sterne: bestimmt mit dem Himmel die Zeit in Tagen</source>
        <translation>Mass of the stars: with the sky values it sets the time in days</translation>
    </message>
    <message>
        <source>Mehr Strahlen: weniger Rauschen, längere Rechnung</source>
        <translation>More rays: less noise, longer computation</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>Punkt</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Scheibe</source>
        <translation>Disc</translation>
    </message>
    <message>
        <source>Scherung γ am Ort des Bildes; die Karte liegt mit ihr entlang x</source>
        <translation>Shear γ at the image; the map is laid out with it along x</translation>
    </message>
    <message>
        <source>Sternmasse</source>
        <translation>Star mass</translation>
    </message>
    <message>
        <source>Strahlen je Pixel</source>
        <translation>Rays per pixel</translation>
    </message>
    <message>
        <source>Werte von</source>
        <translation>Values from</translation>
    </message>
    <message>
        <source>Zufallszahl</source>
        <translation>Random seed</translation>
    </message>
    <message>
        <source>eigene Werte</source>
        <translation>own values</translation>
    </message>
    <message>
        <source>γ</source>
        <translation>γ</translation>
    </message>
    <message>
        <source>κ glatt</source>
        <translation>κ smooth</translation>
    </message>
    <message>
        <source>κ und γ selbst wählen oder von einem Bild der Linse im Labor übernehmen</source>
        <translation>Choose κ and γ yourself or take them from an image of the lab's lens</translation>
    </message>
    <message>
        <source>κ</source>
        <translation>κ</translation>
    </message>
</context>
</TS>
