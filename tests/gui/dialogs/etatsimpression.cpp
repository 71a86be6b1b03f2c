// The print dialog's row of the kept-state test, apart: its header and the
// sheet dialogs' cannot meet in one file.

#include "etatsdialogues.h"

#include "core/platform/canvas.h"
#include "gui/docwindow/printdialog.h"
#include "support/imprimantea4.h"

#include <QImage>

namespace {

// A printer that is there, so that its choices are the user's to keep: without
// one the dialog keeps to the page set-up.
class ImprimanteDeBureau final : public TImprimanteSysteme {
public:
    TInfoImprimante Info() const override { return ImprimanteA4(); }
    TInfoImprimante Info(TPrinterOrientation o) const override { return TournerInfoImprimante(ImprimanteA4(), o); }
    Canvas* CommencerTravail(const QString&, TPrinterOrientation) override { return nullptr; }
    void FinirTravail() override {}
    bool Configurer(QWidget*) override { return true; }
};

} // namespace

CasDialogue CasImpression()
{
    return {"Dlg114 imprimer",
            [](EtatsDialogues& f, Ouverture& o) -> QDialog* {
                auto& imprimante = o.Tenir<ImprimanteDeBureau>();
                return &o.Tenir<TDlg114>(f.sch, false, nullptr, &imprimante);
            },
            {},
            nullptr};
}
