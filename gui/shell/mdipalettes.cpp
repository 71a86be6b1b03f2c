// The main window's two palettes: the sheet palette and the symbol palette,
// each in a dock beside the document windows, the commands that show them,
// the menus they pop up and the copy-attributes dialog the symbol palette
// opens.

#include "gui/shell/mdi.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/files.h"
#include "core/foundation/options.h"
#include "core/model/document/schema.h"
#include "core/model/editing/etapeedition.h"
#include "gui/controls/dialogstate.h"
#include "gui/dialogs/symbols/copyattributesdialog.h"
#include "gui/docwindow/documentedite.h"
#include "gui/docwindow/fenetredocument.h"
#include "gui/shell/fenetreshint.h"
#include "gui/shell/toolfol.h"
#include "gui/shell/toolsym.h"

#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

QDockWidget* DockPalette(QMainWindow* AFenetre, QWidget* APalette, const QString& ANom, const QString& ATitre)
{
    auto* dock = new QDockWidget(ATitre, AFenetre);
    // The section of the dialog-state file where a floating palette keeps its place.
    dock->setObjectName(ANom);
    dock->setWidget(APalette);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    AFenetre->addDockWidget(Qt::RightDockWidgetArea, dock);
    return dock;
}

} // namespace

void TMDI::CreerPalettes()
{
    const auto active = [this] { return FenetreActive(); };
    ToolFol = new TToolFol(active);
    ToolSym = new TToolSym(active);
    DockFol = DockPalette(this, ToolFol, QStringLiteral("ToolFol"), QStringLiteral("Feuilles"));
    DockSym = DockPalette(this, ToolSym, QStringLiteral("ToolS"), QStringLiteral("Symboles"));
    DockFol->setVisible(OptionCAO.ToolFolVisible);
    DockSym->setVisible(OptionCAO.ToolComVisible);
    if (m_reglages) {
        ToolFol->FichierDialogues = CheminFichierIni(4);
        ToolSym->FichierDialogues = CheminFichierIni(4);
    }

    // The application hint previews the symbol under the mouse through the
    // palette; a palette gone with its window previews nothing.
    TGraphicHintWindow::DessinerHintSymbole = [palette = QPointer<TToolSym>(ToolSym)](Canvas& ACV, int AIndex, int) {
        if (!palette)
            return false;
        palette->DessinerHint(ACV, AIndex);
        return true;
    };

    ToolFol->MenuFeuille = [this](QPoint p) { MenuPopup(QStringLiteral("dxBarPopupMenuFeuille"))->popup(p); };
    ToolSym->MenuSymbole = [this](QPoint p) { MenuPopup(QStringLiteral("dxBarPopupMenuSymb"))->popup(p); };
    ToolFol->RenommerFolio = [this] {
        // The renaming is the Sheet menu's command, enabled once it exists.
        if (QAction* a = Action(gChildMenu, 511); a && a->isEnabled())
            a->trigger();
    };
    ToolSym->CopierAttributs = [this](TSchema& ASch, TSymbole& AS) {
        TFenetreDocument* c = FenetreActive();
        if (!c)
            return false;
        TDlg159 dlg(ASch, AS, [c](const QString& op) { return c->Sauver(op); }, this);
        return dlg.exec() == QDialog::Accepted;
    };
}

QMenu* TMDI::MenuPopup(const QString& ANom)
{
    if (auto* m = findChild<QMenu*>(ANom, Qt::FindDirectChildrenOnly))
        return m;
    auto* menu = new QMenu(this);
    menu->setObjectName(ANom);
    if (ANom == QLatin1String("dxBarPopupMenuFeuille")) {
        for (int tag : {510, 511, 516, 512, 513, 514, 515}) {
            if (tag == 512)
                menu->addSeparator();
            menu->addAction(Action(gChildMenu, tag));
        }
    } else {
        for (const char* titre : {"&Noms des symboles", "&Valeur des symboles", "&Empreintes des symboles"})
            for (QMenu* m : menuBar()->findChildren<QMenu*>())
                if (m->title() == QString::fromUtf8(titre)) {
                    menu->addMenu(m);
                    break;
                }
        menu->addSeparator();
        menu->addAction(Action(gChildMenu, 350));
    }
    return menu;
}

void TMDI::BasculerPalette(QDockWidget* ADock)
{
    ADock->setVisible(ADock->isHidden());
    if (!ADock->isHidden())
        ADock->raise();
}

void TMDI::InitTool(const TSchema* ASch, bool AInitCom, bool AInitFol)
{
    // The palettes show the active window's document: a change in another
    // window waits until that window becomes active.
    if (m_fenetreEnCreation)
        return;
    if (ASch) {
        TFenetreDocument* actif = FenetreActive();
        if (actif && actif->Doc().Sch.get() != ASch)
            return;
    }
    if (AInitCom && ToolSym)
        ToolSym->Init(ASch);
    if (AInitFol && ToolFol)
        ToolFol->Init_Liste(ASch);
}

void TMDI::InitIndexPalette(const TSchema* ASch)
{
    if (ToolFol)
        ToolFol->Init_Index(ASch);
}

void TMDI::OublierDocumentPalettes(const TSchema* ASch)
{
    if (ToolSym && ToolSym->Sch() == ASch)
        ToolSym->Init(nullptr);
    if (ToolFol && ToolFol->Sch == ASch)
        ToolFol->Init_Liste(nullptr);
}

void TMDI::SauverPalettesEtat()
{
    // What counts is whether the palette was hidden by the user, whether
    // the main window is still on screen or not.
    OptionCAO.ToolFolVisible = !DockFol->isHidden();
    OptionCAO.ToolComVisible = !DockSym->isHidden();
    for (QDockWidget* d : {DockFol, DockSym})
        if (d->isFloating())
            SauverPlacementFormFichier(d, CheminFichierIni(4));
}
