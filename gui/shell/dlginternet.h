#pragma once
// TDlgInternet "Ressources Internet": the pages of the maker's site for each
// program of the family, the publisher's site, the forum, and a mail to the
// publisher prepared in the desktop's mail program.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The addresses the dialog opens, built on the maker's site and the
// publishers' sites.
struct TAdressesInternet {
    QString Site;             // the maker's site, with its final "/"
    QString SiteEditeur1;
    QString SiteEditeur2;
    QString Forum;
    QString MailEditeur;      // the shown publisher's
    QString PageSimulateur;   // on the second publisher's site
};
TAdressesInternet AdressesInternet();

// The publisher's "Contact": the mail settings take the publisher's address,
// "< Votre message >", the program and its version as the subject, and the
// user's name; the mail program opens with it, without attachment.
void PreparerMailEditeur();

class TDlgInternet final : public QDialog {
public:
    explicit TDlgInternet(QWidget* AParent = nullptr);
    QLabel* LabSociete = nullptr;
    QPushButton* BtnSiteEditeur = nullptr;
    QPushButton* BtnAchat = nullptr;
    QPushButton* BtnMailContact = nullptr;
    QPushButton* BtnNouvelles = nullptr;
    // The address a button opens, by its object name (tests look it up).
    static QString AdresseBouton(const QString& page);
};
