// An SVG generator given a file name writes by that name.

void Generer(const QString& chemin)
{
    QSvgGenerator svg;
    svg.setFileName(chemin); // ECRIT
    svg.setOutputDevice(&tampon);
}
