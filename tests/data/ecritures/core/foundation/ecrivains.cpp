// Writers the scan of the sources must find (each line marked "ECRIT") and
// look-alikes it must leave (in memory, for reading, in comments or texts).
// Not compiled: checkecritures_test.sh runs the scan over this folder.

void Ecrivains(const QString& chemin, const QImage& image, QBuffer* pointeur)
{
    QSaveFile sortie(chemin); // ECRIT
    QFile f(chemin);
    f.open(QIODevice::WriteOnly); // ECRIT
    f.open(QIODevice::ReadWrite | QIODevice::Text); // ECRIT
    f.open(QFile::Append); // ECRIT
    auto g = std::make_unique<QFile>(chemin);
    g->open(QIODevice::WriteOnly | QIODevice::Truncate); // ECRIT
    image.save(chemin, "PNG"); // ECRIT
    image.save(chemin); // ECRIT
    QPixmap::fromImage(image).save(chemin + ".png"); // ECRIT
    printer.setOutputFileName(chemin); // ECRIT
    QPdfWriter pdf(chemin); // ECRIT
    auto pdf2 = std::make_unique<QPdfWriter>(chemin); // ECRIT
    QPdfWriter* pdf3 = new QPdfWriter(chemin); // ECRIT
    QPDFWriter w(qpdf, nom.constData()); // ECRIT
    w.setOutputFilename(nom.constData()); // ECRIT
    QImageWriter ecrivain(chemin); // ECRIT
    lxw_workbook* c = workbook_new(nom.constData()); // ECRIT
    lxw_workbook* d = xlsx->workbook_new_opt(nom.constData(), &options); // ECRIT
    zip_t* z = zip_open(nom.constData(), ZIP_CREATE | ZIP_TRUNCATE, &code); // ECRIT
    zip_t* z2 = Zip().zip_open(nom.constData(), ZIP_CREATE, &code); // ECRIT
    QSettings reglages(chemin, QSettings::IniFormat); // ECRIT
    auto* r = new QSettings(chemin, QSettings::IniFormat); // ECRIT
    QFile::copy(chemin, chemin + ".bak"); // ECRIT
    QFile::rename(chemin, chemin + ".old"); // ECRIT
    std::filesystem::copy_file(a, b); // ECRIT
    std::ofstream flux(nom); // ECRIT
    FILE* c1 = fopen(nom, "w"); // ECRIT
    FILE* c2 = ::fopen(nom, "a"); // ECRIT
    const int fd = ::open(nom, O_WRONLY | O_CREAT | O_TRUNC, 0644); // ECRIT
    const int fd2 = ::openat(d, nom, O_RDWR); // ECRIT
    const int fd3 = ::creat(nom, 0644); // ECRIT
    const int fd4 = ::mkstemp(modele); // ECRIT

    // In memory, for reading, or only named: nothing is written to a file.
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    QDataStream trame(&octets, QIODevice::WriteOnly);
    QPainter p;
    p.save();
    f.open(QIODevice::ReadOnly);
    const int lu = ::open(nom, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    QFile l;
    l.setFileName(chemin);
    zip_t* z3 = zip_open(nom.constData(), ZIP_RDONLY, &code);
    // f.open(QIODevice::WriteOnly) in a comment
    /* QSaveFile in a comment */
    /* over
       QSaveFile lines */
    const QString texte = QStringLiteral("QSaveFile fopen( O_WRONLY .open(QIODevice::WriteOnly)");
}
