#include "gui/docwindow/imprimante.h"

#include "core/foundation/numbers.h"
#include "core/platform/canvas.h"
#include "core/platform/messages.h"

#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QPageLayout::Orientation OrientationQt(TPrinterOrientation o)
{
    return o == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The description of a printer object as it is set.
TInfoImprimante DecrireImprimante(const QPrinterInfo& info, QPrinter& printer)
{
    TInfoImprimante I;
    if (info.isNull() || !printer.isValid())
        return I;
    I.Presente = true;
    I.Nom = info.printerName();
    // CUPS gives no port of its own: the queue's name stands for it.
    I.Port = info.printerName();
    I.Resolution = printer.resolution() > 0 ? printer.resolution() : 300;
    const QRect papier = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    I.Papier = papier.size();
    I.Decalage = page.topLeft() - papier.topLeft();
    I.DecalageFin = papier.bottomRight() - page.bottomRight();
    I.Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    const QList<QPrinter::ColorMode> couleurs = info.supportedColorModes();
    I.Couleur = couleurs.isEmpty() || couleurs.contains(QPrinter::Color);
    const QList<QPrinter::DuplexMode> rectoVerso = info.supportedDuplexModes();
    I.RectoVerso = std::any_of(rectoVerso.begin(), rectoVerso.end(),
                               [](QPrinter::DuplexMode m) { return m != QPrinter::DuplexNone; });
    I.Copies = std::max(1, printer.copyCount());
    return I;
}

// Millimetres from hundredths, as the summary writes them.
QString TexteMm(int centiemes)
{
    return TexteReel(2, centiemes / 100.0) + QStringLiteral("mm");
}

// The program's printer over QPrinter; one job at a time.
class TImprimanteQt final : public TImprimanteSysteme {
public:
    TInfoImprimante Info() const override { return LireInfoImprimante(); }
    TInfoImprimante Info(TPrinterOrientation o) const override { return LireInfoImprimante(o); }

    Canvas* CommencerTravail(const QString& ATitre, TPrinterOrientation AOrientation) override
    {
        FinirTravail();
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        m_printer->setPageOrientation(OrientationQt(AOrientation));
        m_printer->setDocName(ATitre);
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_printer.get())) {
            m_painter.reset();
            m_printer.reset();
            return nullptr;
        }
        m_canvas = std::make_unique<Canvas>(m_painter.get());
        return m_canvas.get();
    }

    void FinirTravail() override
    {
        m_canvas.reset();
        if (m_painter && m_painter->isActive())
            m_painter->end();
        m_painter.reset();
        m_printer.reset();
    }

    bool Configurer(QWidget* AOwner) override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return false;
        QPrinter printer(info, QPrinter::HighResolution);
        QPrintDialog dialogue(&printer, AOwner);
        return dialogue.exec() == QDialog::Accepted;
    }

    ~TImprimanteQt() override { FinirTravail(); }

private:
    std::unique_ptr<QPrinter> m_printer;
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
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    QPrinter printer(info, QPrinter::HighResolution);
    return DecrireImprimante(info, printer);
}

TInfoImprimante LireInfoImprimante(TPrinterOrientation AOrientation)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {};
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageOrientation(OrientationQt(AOrientation));
    return DecrireImprimante(info, printer);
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
