#include "gui/docwindow/imprimante.h"

#include "core/foundation/numbers.h"
#include "core/platform/canvas.h"
#include "core/platform/messages.h"
#include "core/platform/textfile.h"
#include "gui/dialogs/objects/dlgobjet.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QPageLayout::Orientation OrientationQt(TPrinterOrientation o)
{
    return o == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The platform's default printer, or when none is marked as the default
// (a print server may list printers and name no default) its first printer.
QPrinterInfo ImprimanteParDefaut()
{
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    if (!defaut.isNull())
        return defaut;
    const QList<QPrinterInfo> toutes = QPrinterInfo::availablePrinters();
    return toutes.isEmpty() ? QPrinterInfo() : toutes.first();
}

// A printer object on that printer with the printer's own paper: Qt keeps
// the paper a printer object had before (A4) whenever the printer takes it too.
std::unique_ptr<QPrinter> CreerPrinter(const QPrinterInfo& AInfo)
{
    auto printer = std::make_unique<QPrinter>(AInfo, QPrinter::HighResolution);
    const QPageSize papier = AInfo.defaultPageSize();
    if (papier.isValid())
        printer->setPageSize(papier);
    return printer;
}

// The description of a printer object as it is set.
TInfoImprimante DecrireImprimante(const QPrinterInfo& info, QPrinter& printer)
{
    TInfoImprimante I;
    // The set-up dialog's "print to file" leaves no queue behind: the file is
    // the printer then, and its name is where the jobs go.
    const bool fichier = !printer.outputFileName().isEmpty();
    if ((info.isNull() && !fichier) || !printer.isValid())
        return I;
    I.Presente = true;
    I.Nom = fichier ? QStringLiteral("Fichier PDF") : info.printerName();
    // CUPS gives no port of its own: the queue's name stands for it.
    I.Port = fichier ? printer.outputFileName() : info.printerName();
    I.Resolution = printer.resolution() > 0 ? printer.resolution() : 300;
    // The bands the printer cannot reach, not the margins its page layout
    // carries: the set-up dialog keeps the margins of the printer chosen
    // before, only raised to the new one's minimum.
    QPageLayout mise = printer.pageLayout();
    mise.setMargins(mise.minimumMargins());
    const QRect papier = mise.fullRectPixels(I.Resolution);
    const QRect page = mise.paintRectPixels(I.Resolution);
    I.Papier = papier.size();
    I.Decalage = page.topLeft() - papier.topLeft();
    I.DecalageFin = papier.bottomRight() - page.bottomRight();
    I.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    const QList<QPrinter::ColorMode> couleurs = fichier ? QList<QPrinter::ColorMode>{} : info.supportedColorModes();
    I.Couleur = couleurs.isEmpty() || couleurs.contains(QPrinter::Color);
    const QList<QPrinter::DuplexMode> rectoVerso = fichier ? QList<QPrinter::DuplexMode>{} : info.supportedDuplexModes();
    I.RectoVerso = std::any_of(rectoVerso.begin(), rectoVerso.end(),
                               [](QPrinter::DuplexMode m) { return m != QPrinter::DuplexNone; });
    I.Copies = std::max(1, printer.copyCount());
    return I;
}

// "plan.pdf", 3 -> "plan-3.pdf" beside it.
QString FichierDuTravail(const QString& AFichier, int ANumero)
{
    const QFileInfo f(AFichier);
    const QString suffixe = f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix();
    return f.dir().filePath(f.completeBaseName() + QLatin1Char('-') + QString::number(ANumero) + suffixe);
}

// Millimetres from hundredths, as the summary writes them.
QString TexteMm(int centiemes)
{
    return TexteReel(2, centiemes / 100.0) + QStringLiteral("mm");
}

// The program's printer over QPrinter; one job at a time. Until the user sets
// it up, each use takes the platform's default printer as it is then; from the
// set-up dialog's OK on, the printer it was given holds the user's choice (the
// queue, a file, the paper, the copies) and every job prints on it.
class TImprimanteQt final : public TImprimanteSysteme {
public:
    explicit TImprimanteQt(std::unique_ptr<QPrinter> AChoisie = nullptr) : m_choisie(std::move(AChoisie))
    {
        // The program's printer outlives the application object: the printer
        // chosen goes while the platform's print support is still loaded.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, &m_contexte, [this] {
                FinirTravail();
                m_choisie.reset();
            });
    }

    TInfoImprimante Info() const override
    {
        if (!Choisie())
            return LireInfoImprimante();
        return DecrireImprimante(QPrinterInfo::printerInfo(m_choisie->printerName()), *m_choisie);
    }

    TInfoImprimante Info(TPrinterOrientation o) const override
    {
        if (!Choisie())
            return LireInfoImprimante(o);
        // Asked for a sheet's orientation; the user's own stays for the next question.
        const QPageLayout::Orientation garde = m_choisie->pageLayout().orientation();
        m_choisie->setPageOrientation(OrientationQt(o));
        const TInfoImprimante I = Info();
        m_choisie->setPageOrientation(garde);
        return I;
    }

    Canvas* CommencerTravail(const QString& ATitre, TPrinterOrientation AOrientation) override
    {
        FinirTravail();
        QPrinter* printer = Choisie();
        if (!printer) {
            const QPrinterInfo info = ImprimanteParDefaut();
            if (info.isNull())
                return nullptr;
            m_defaut = CreerPrinter(info);
            printer = m_defaut.get();
        }
        m_travail = printer;
        m_orientationChoisie = printer->pageLayout().orientation();
        m_fichierChoisi = printer->outputFileName();
        printer->setPageOrientation(OrientationQt(AOrientation));
        printer->setDocName(ATitre);
        // Printed to a file, each sheet is a file: the first takes the name
        // chosen, the next ones that name numbered, so none replaces another.
        // The printer draws a new file beside it, renamed to that name at
        // the job's end: never through a link found at the name.
        if (!m_fichierChoisi.isEmpty()) {
            ++m_numeroTravail;
            m_sortie = std::make_unique<FichierAtomique>(
                m_numeroTravail > 1 ? FichierDuTravail(m_fichierChoisi, m_numeroTravail) : m_fichierChoisi);
            QString erreur;
            const QString temporaire = m_sortie->Ouvrir(&erreur) ? m_sortie->CheminTemporaire() : QString();
            if (temporaire.isEmpty()) {
                m_sortie.reset();
                Rendre();
                AfficherMessage(erreur, mtError, mbOK);
                return nullptr;
            }
            printer->setOutputFileName(temporaire);
        }
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(printer)) {
            m_painter.reset();
            m_sortie.reset();
            Rendre();
            return nullptr;
        }
        m_canvas = std::make_unique<Canvas>(m_painter.get());
        return m_canvas.get();
    }

    void CommencerImpression() override { m_numeroTravail = 0; }

    void FinirTravail() override
    {
        m_canvas.reset();
        const bool fini = !m_painter || !m_painter->isActive() || m_painter->end();
        m_painter.reset();
        if (m_sortie) {
            QString erreur;
            if (fini && !m_sortie->Valider(&erreur))
                AfficherMessage(erreur, mtError, mbOK);
            m_sortie.reset();
        }
        Rendre();
    }

    bool Configurer(QWidget* AOwner) override
    {
        // A cancelled dialog leaves the printer as it was: the default one is
        // only kept once the user accepted a set-up of it.
        std::unique_ptr<QPrinter> nouvelle;
        if (!Choisie()) {
            const QPrinterInfo info = ImprimanteParDefaut();
            if (info.isNull())
                return false;
            nouvelle = CreerPrinter(info);
        }
        QPrintDialog dialogue(nouvelle ? nouvelle.get() : m_choisie.get(), AOwner);
        // A set-up, not a job: its button must not promise to print.
        dialogue.setWindowTitle(QStringLiteral("Configurer l'imprimante"));
        if (auto* boutons = dialogue.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = boutons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        if (ExecuterDialogue(dialogue) != QDialog::Accepted)
            return false;
        if (nouvelle)
            m_choisie = std::move(nouvelle);
        return true;
    }

    ~TImprimanteQt() override { FinirTravail(); }

private:
    // The printer the user chose, unless its queue has been removed since:
    // the program then goes back to the platform's default printer, as
    // before any set-up, instead of answering "no printer" while others are
    // there and refusing the set-up dialog that would choose one of them.
    QPrinter* Choisie() const
    {
        if (m_choisie && !m_travail && m_choisie->outputFileName().isEmpty()
            && QPrinterInfo::printerInfo(m_choisie->printerName()).isNull())
            m_choisie.reset();
        return m_choisie.get();
    }

    // After a job, the user's chosen printer has its own orientation back.
    void Rendre()
    {
        if (m_travail && m_travail == m_choisie.get()) {
            m_choisie->setPageOrientation(m_orientationChoisie);
            // Only a file's name was numbered; a queue's output stays untouched.
            if (!m_fichierChoisi.isEmpty())
                m_choisie->setOutputFileName(m_fichierChoisi);
        }
        m_travail = nullptr;
        m_defaut.reset();
    }

    // Ends the connection above with this object.
    QObject m_contexte;
    // Mutable: asking about a printer whose queue went lets the choice go.
    mutable std::unique_ptr<QPrinter> m_choisie;
    // The default printer of a job started before any set-up.
    std::unique_ptr<QPrinter> m_defaut;
    // The printer of the job in progress, and the orientation it had before.
    QPrinter* m_travail = nullptr;
    QPageLayout::Orientation m_orientationChoisie = QPageLayout::Portrait;
    QString m_fichierChoisi;
    // The file a job printed to a file is drawn into.
    std::unique_ptr<FichierAtomique> m_sortie;
    // The jobs of the current "Imprimer" so far.
    int m_numeroTravail = 0;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<Canvas> m_canvas;
};

TImprimanteSysteme* ImprimanteInstallee = nullptr;

bool LireMargesFolio(int& Haut, int& Bas, int& Droite, int& Gauche, bool Tronquer)
{
    return LireMargesImprimante(Haut, Bas, Droite, Tronquer, Gauche, ImprimanteSysteme().Info());
}

} // namespace

TInfoImprimante LireInfoImprimante()
{
    const QPrinterInfo info = ImprimanteParDefaut();
    if (info.isNull())
        return {};
    const std::unique_ptr<QPrinter> printer = CreerPrinter(info);
    return DecrireImprimante(info, *printer);
}

TInfoImprimante LireInfoImprimante(TPrinterOrientation AOrientation)
{
    const QPrinterInfo info = ImprimanteParDefaut();
    if (info.isNull())
        return {};
    const std::unique_ptr<QPrinter> printer = CreerPrinter(info);
    printer->setPageOrientation(OrientationQt(AOrientation));
    return DecrireImprimante(info, *printer);
}

TInfoImprimante TournerInfoImprimante(const TInfoImprimante& I, TPrinterOrientation AOrientation)
{
    const bool paysage = I.Papier.width() > I.Papier.height();
    const bool veutPaysage = AOrientation == poLandscape;
    TInfoImprimante r = I;
    if (paysage == veutPaysage || I.Papier.width() == I.Papier.height())
        return r;
    r.Papier = I.Papier.transposed();
    const int gauche = I.Decalage.x(), haut = I.Decalage.y();
    const int droite = I.DecalageFin.x(), bas = I.DecalageFin.y();
    if (veutPaysage) {
        r.Decalage = QPoint(haut, droite);
        r.DecalageFin = QPoint(bas, gauche);
    } else {
        r.Decalage = QPoint(bas, gauche);
        r.DecalageFin = QPoint(haut, droite);
    }
    return r;
}

bool ImprimantePresente(const TInfoImprimante& I)
{
    return I.Presente;
}

int PixelVersCentiemes(int P, const TInfoImprimante& I)
{
    return static_cast<int>(std::nearbyint(P * 2540.0 / I.Resolution));
}

int CentiemesVersPixel(double V, const TInfoImprimante& I)
{
    return static_cast<int>(std::nearbyint(V * I.Resolution / 2540.0));
}

bool LireMargesImprimante(int& Haut, int& Bas, int& Droite, bool AMmEntier, int& Gauche, const TInfoImprimante& I)
{
    Haut = Bas = Droite = Gauche = 0;
    if (!I.Presente)
        return false;
    Gauche = PixelVersCentiemes(I.Decalage.x(), I);
    Haut = PixelVersCentiemes(I.Decalage.y(), I);
    Droite = PixelVersCentiemes(I.DecalageFin.x(), I);
    Bas = PixelVersCentiemes(I.DecalageFin.y(), I);
    if (AMmEntier)
        for (int* v : {&Haut, &Bas, &Droite, &Gauche})
            *v = *v / 100 * 100;
    return true;
}

bool LireDimPapierImprimante(int& X, int& Y, bool APaysage, const TInfoImprimante& I)
{
    if (!I.Presente) {
        X = Y = 1;
        return false;
    }
    const int a = PixelVersCentiemes(I.Papier.width(), I);
    const int b = PixelVersCentiemes(I.Papier.height(), I);
    X = APaysage ? std::max(a, b) : std::min(a, b);
    Y = APaysage ? std::min(a, b) : std::max(a, b);
    return true;
}

void LirePageImprimante(TPrinterOrientation AOrientation, bool AMmEntier, TPage& APage, const TInfoImprimante& I)
{
    LireDimPapierImprimante(APage.X, APage.Y, AOrientation == poLandscape, I);
    LireMargesImprimante(APage.mH, APage.mB, APage.mD, AMmEntier, APage.mG, TournerInfoImprimante(I, AOrientation));
    APage.Orientation = I.Orientation;
}

QString NomImprimanteActive(const TInfoImprimante& I)
{
    return I.Nom;
}

QString PortImprimante(const TInfoImprimante& I)
{
    return I.Port.isEmpty() ? QStringLiteral("Port non valide") : I.Port;
}

QString NomImprimante(const TInfoImprimante& I)
{
    return NomImprimanteActive(I) + QStringLiteral(" [") + PortImprimante(I) + QLatin1Char(']');
}

bool AfficherNomImprimante(QLabel* ALabel, const TInfoImprimante& I)
{
    ALabel->setText(I.Presente ? QStringLiteral("( ") + NomImprimante(I) + QStringLiteral(" )")
                               : QStringLiteral("( Aucune imprimante connectée )"));
    return I.Presente;
}

bool ImprimanteCouleur(const TInfoImprimante& I)
{
    return I.Presente && I.Couleur;
}

bool ImprimanteRectoVerso(const TInfoImprimante& I)
{
    return I.Presente && I.RectoVerso;
}

void TexteInfoImprimante(QString& S, const TInfoImprimante& I)
{
    if (!I.Presente) {
        S = QStringLiteral("Aucune imprimante");
        return;
    }
    const bool paysage = I.Orientation == poLandscape;
    int x = 0, y = 0, h = 0, b = 0, d = 0, g = 0;
    LireDimPapierImprimante(x, y, paysage, I);
    LireMargesImprimante(h, b, d, false, g, I);
    const QString cr = QStringLiteral("\r");
    S = QStringLiteral("Imprimante active: ") + NomImprimanteActive(I) + cr + cr
      + QStringLiteral("Port de connexion: ") + PortImprimante(I) + cr
      + (paysage ? QStringLiteral("Orientation: Paysage") : QStringLiteral("Orientation: Portrait")) + cr
      + QStringLiteral("Dimensions: X = ") + TexteMm(x) + QStringLiteral(", Y = ") + TexteMm(y) + cr
      + QStringLiteral("Marges: Haute=") + TexteMm(h) + QStringLiteral(", Basse=") + TexteMm(b)
      + QStringLiteral(", Droite=") + TexteMm(d) + QStringLiteral(", Gauche=") + TexteMm(g) + cr
      + QStringLiteral("Résolution: ") + QString::number(I.Resolution) + QStringLiteral(" dpi") + cr
      + (ImprimanteCouleur(I) ? QStringLiteral("Imprimante couleur") : QStringLiteral("Imprimante Noir & Blanc"))
      + cr + QStringLiteral("Recto verso: ") + (ImprimanteRectoVerso(I) ? QStringLiteral("Oui") : QStringLiteral("Non"))
      + cr + QStringLiteral("Nombre de copies: ") + QString::number(I.Copies);
}

std::unique_ptr<TImprimanteSysteme> CreerImprimanteQt(std::unique_ptr<QPrinter> AChoisie)
{
    return std::make_unique<TImprimanteQt>(std::move(AChoisie));
}

TImprimanteSysteme& ImprimanteSysteme()
{
    static TImprimanteQt programme;
    return ImprimanteInstallee ? *ImprimanteInstallee : programme;
}

void InstallerImprimanteSysteme(TImprimanteSysteme* AImprimante)
{
    ImprimanteInstallee = AImprimante;
}

void ConfigurerImprimante(QWidget* AOwner, TImprimanteSysteme& AImprimante)
{
    if (AImprimante.Info().Presente)
        AImprimante.Configurer(AOwner);
    else
        AfficherMessage(QStringLiteral("Aucune imprimante connectée"), mtWarning, mbOK);
}

void InstallerMargesImprimanteFolio()
{
    LireMargesImprimanteFolio = LireMargesFolio;
}
