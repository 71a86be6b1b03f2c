#include "gui/docwindow/dlgproprietespdf.h"

#include "core/foundation/version.h"
#include "core/platform/exceptions.h"
#include "gui/dialogs/objects/dlgobjet.h"
#include "gui/docwindow/exportpdf.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TWPPDFPropertyForm::TWPPDFPropertyForm(TParametresPDF& AParametres, QWidget* AParent)
    : QDialog(AParent), m_parametres(AParametres)
{
    setObjectName(QStringLiteral("WPPDFPropertyForm"));
    setWindowTitle(QStringLiteral("Propriétés avancées du fichier PDF"));
    auto* l = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    l->addWidget(Pages);
    auto* info = new QWidget;
    auto* f = new QFormLayout(info);
    const auto ligne = [f](const QString& libelle, const QString& valeur) {
        auto* e = new QLineEdit(valeur);
        f->addRow(libelle, e);
        return e;
    };
    // The program's line is the producer of the file; the editable one, the
    // publisher's, stands as its creator.
    EdProgramme = ligne(QStringLiteral("Producteur"),
                        NomLogiciel(QV) + QStringLiteral(" / ") + TexteVersionLogiciel(VersionLogiciel));
    EdProgramme->setReadOnly(true);
    EdProducteur = ligne(QStringLiteral("Créateur"), m_parametres.Producteur);
    EdAuteur = ligne(QStringLiteral("Auteur"), m_parametres.Auteur);
    EdTitre = ligne(QStringLiteral("Titre"), m_parametres.Titre);
    EdSujet = ligne(QStringLiteral("Sujet"), m_parametres.Sujet);
    EdMotsCles = ligne(QStringLiteral("Mots clés"), m_parametres.MotsCles);
    Pages->addTab(info, QStringLiteral("Information"));
    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    boutons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(boutons, &QDialogButtonBox::accepted, this, &TWPPDFPropertyForm::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(boutons);
}

void TWPPDFPropertyForm::accept()
{
    m_parametres.Producteur = EdProducteur->text();
    m_parametres.Auteur = EdAuteur->text();
    m_parametres.Titre = EdTitre->text();
    m_parametres.Sujet = EdSujet->text();
    m_parametres.MotsCles = EdMotsCles->text();
    QDialog::accept();
}

bool TWPPDFProperties::Execute(int AActivePageIndex, QWidget* AParent)
{
    if (!m_parametres)
        throw EAbstractError(QStringLiteral("PDFPrinter was not assigned"));
    TWPPDFPropertyForm form(*m_parametres, AParent);
    form.Pages->setCurrentIndex(std::clamp(AActivePageIndex, 0, form.Pages->count() - 1));
    return ExecuterDialogue(form) == QDialog::Accepted;
}
