/*
 * Builds the addresses the internet dialog opens and lays out its four groups of buttons.
 * AdressesInternet reads the maker's site from the first settings file and derives the forum from
 * it, taking the publisher sites, the mail address and the simulator page from fixed text.
 * AdresseBouton appends a page query to that site and calls AdressesInternet again, so each button
 * address rereads the settings. The constructor builds the fixed addresses once; each link button
 * carries its address in its tooltip and opens it on click, while the "Contact" buttons call
 * ContacterAuteur and the publisher's mail button prepares a mail.
 */
#include "gui/shell/dlginternet.h"

#include "core/foundation/dossiers.h"
#include "core/foundation/envoimail.h"
#include "core/foundation/files.h"
#include "core/foundation/misajour.h"
#include "core/foundation/infosupport.h"
#include "core/foundation/version.h"
#include "gui/platform/textesimple.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAdressesInternet AdressesInternet()
{
    TAdressesInternet a;
    // The final "/" is added only when missing, so the forum and page addresses joined below get
    // exactly one separator between the site and the page.
    a.Site = LireAdressesMAJ(CheminFichierIni(0)).Site;
    if (!a.Site.endsWith(QLatin1Char('/')))
        a.Site += QLatin1Char('/');
    a.SiteEditeur1 = QStringLiteral("https://www.polvane.example/");
    a.SiteEditeur2 = QStringLiteral("https://www.varnelis.example/");
    // Derived from the site with its ensured slash, so the forum always sits one level under the
    // site's root.
    a.Forum = a.Site + QStringLiteral("forum/");
    // The mail goes to the publisher the dialog shows, as its site does.
    a.MailEditeur = VersionLogiciel.Editeur == edVRN ? QStringLiteral("contact@varnelis.example")
                                                     : QStringLiteral("contact@polvane.example");
    // The simulator page is always on the second publisher's site, whichever publisher the dialog
    // shows.
    a.PageSimulateur = a.SiteEditeur2 + QStringLiteral("Logiciel_de_simulation-de-schema-electronique.php");
    return a;
}

QString TDlgInternet::AdresseBouton(const QString& page)
{
    // For the page "news" this gives the site, then "index.php?page=news"; every call reads the
    // settings file again through AdressesInternet.
    return AdressesInternet().Site + QStringLiteral("index.php?page=") + page;
}

void PreparerMailEditeur()
{
    // The global mail settings are initialised, then filled field by field, then read by
    // EnvoyerMessage, so this order of calls is needed.
    InitOptionEnvoiMail();
    OptionEnvoiMail.aTo = AdressesInternet().MailEditeur;
    OptionEnvoiMail.Corps = QStringLiteral("< Votre message >");
    OptionEnvoiMail.Sujet = NomLogiciel(QV) + QStringLiteral(" ( ") + TexteVersionLogiciel(VersionLogiciel)
                            + QStringLiteral(" )");
    OptionEnvoiMail.SenderName = NomUtilisateur();
    // The mail goes out through MAPI with a null second argument, so no attachment is passed.
    EnvoyerMessage(tmMAPI, nullptr);
}

TDlgInternet::TDlgInternet(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("DlgInternet"));
    setWindowTitle(QStringLiteral("Ressources Internet"));
    const TAdressesInternet a = AdressesInternet();
    // The address is captured by value, so each click opens the address fixed when the button was
    // built; the tooltip shows the same address.
    const auto bouton = [this](QWidget* parent, const QString& legende, const QString& adresse) {
        auto* b = new QPushButton(legende, parent);
        b->setToolTip(TexteInfoBulle(adresse));
        connect(b, &QPushButton::clicked, this, [adresse] { OuvrirLienInternet(adresse); });
        return b;
    };
    auto* tout = new QVBoxLayout(this);

    auto* gb1 = new QGroupBox(NomLogiciel(QV) + QStringLiteral(" - ") + NomLogiciel(PN), this);
    auto* l1 = new QHBoxLayout(gb1);
    // The family pages and both video pages are index.php queries on the maker's site, while the
    // simulator page and the forum come from the addresses built once above.
    l1->addWidget(bouton(gb1, NomLogiciel(QV), AdresseBouton(QStringLiteral("qorvela"))));
    l1->addWidget(bouton(gb1, NomLogiciel(PN), AdresseBouton(QStringLiteral("plakoran"))));
    l1->addWidget(bouton(gb1, QStringLiteral("Dravix"), AdresseBouton(QStringLiteral("dravix"))));
    l1->addWidget(bouton(gb1, NomLogiciel(ZD), a.PageSimulateur));
    l1->addWidget(bouton(gb1, QStringLiteral("Vidéo "), AdresseBouton(QStringLiteral("qorvela_video"))));
    l1->addWidget(bouton(gb1, QStringLiteral("Forums"), a.Forum));
    auto* c1 = new QPushButton(QStringLiteral("Contact"), gb1);
    connect(c1, &QPushButton::clicked, this, [] { ContacterAuteur(); });
    l1->addWidget(c1);
    tout->addWidget(gb1);

    auto* gb2 = new QGroupBox(QStringLiteral("Morvilne"), this);
    auto* l2 = new QHBoxLayout(gb2);
    // The five buttons differ only by caption: every one of them opens the same "morvilne" page.
    for (const QString& nom : {QStringLiteral("Morvilne"), QStringLiteral("Morvilne Relais"),
                               QStringLiteral("Morvilne Armoire"), QStringLiteral("Morvilne Borniers"),
                               QStringLiteral("Morvilne Projet")})
        l2->addWidget(bouton(gb2, nom, AdresseBouton(QStringLiteral("morvilne"))));
    l2->addWidget(bouton(gb2, QStringLiteral("Vidéo "), AdresseBouton(QStringLiteral("morvilne_video"))));
    l2->addWidget(bouton(gb2, QStringLiteral("Forums"), a.Forum));
    auto* c2 = new QPushButton(QStringLiteral("Contact"), gb2);
    connect(c2, &QPushButton::clicked, this, [] { ContacterAuteur(); });
    l2->addWidget(c2);
    tout->addWidget(gb2);

    auto* gb3 = new QGroupBox(QStringLiteral("Editeur"), this);
    auto* l3 = new QGridLayout(gb3);
    const QString nomEditeur = NomEditeur(VersionLogiciel.Editeur);
    // The site button follows the shown publisher, but the purchase button below always opens the
    // first publisher's site.
    const QString siteEditeur = VersionLogiciel.Editeur == edVRN ? a.SiteEditeur2 : a.SiteEditeur1;
    l3->addWidget(new TLibelle(QStringLiteral("Société:"), gb3), 0, 0);
    LabSociete = new TLibelle(nomEditeur, gb3);
    l3->addWidget(LabSociete, 0, 1);
    l3->addWidget(new TLibelle(QStringLiteral("Site internet"), gb3), 1, 0);
    BtnSiteEditeur = bouton(gb3, nomEditeur, siteEditeur);
    l3->addWidget(BtnSiteEditeur, 1, 1);
    l3->addWidget(new TLibelle(QStringLiteral("Achat en ligne"), gb3), 2, 0);
    BtnAchat = bouton(gb3, nomEditeur, a.SiteEditeur1);
    l3->addWidget(BtnAchat, 2, 1);
    l3->addWidget(new TLibelle(QStringLiteral("Mail"), gb3), 3, 0);
    BtnMailContact = new QPushButton(QStringLiteral("Contact"), gb3);
    // Unlike the group "Contact" buttons, which call ContacterAuteur, this one prepares a mail to
    // the shown publisher.
    connect(BtnMailContact, &QPushButton::clicked, this, [] { PreparerMailEditeur(); });
    l3->addWidget(BtnMailContact, 3, 1);
    tout->addWidget(gb3);

    auto* gb4 = new QGroupBox(QStringLiteral("Site internet officiel "), this);
    auto* l4 = new QHBoxLayout(gb4);
    // The official site's button uses its own address as its caption.
    l4->addWidget(bouton(gb4, a.Site, a.Site));
    BtnNouvelles = bouton(gb4, QStringLiteral("Les dernières nouvelles"), AdresseBouton(QStringLiteral("news")));
    l4->addWidget(BtnNouvelles);
    tout->addWidget(gb4);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* bas = new QHBoxLayout;
    bas->addStretch(1);
    bas->addWidget(ok);
    tout->addLayout(bas);
}
