#pragma once
// The walk over every command of the main window and of the document window:
// each way the user has to run one (the menus and their sub-menus, the bars'
// buttons, the status bar, the palettes, the pop-up menus), found again by
// its name in a window put back as it was started, in a home of the test's
// own. A watcher closes each modal window and pop-up menu the command shows,
// after handing it to the test; nothing is printed, sent or started.

#include "core/foundation/dossiers.h"
#include "core/foundation/options.h"
#include "core/platform/process.h"
#include "gui/shell/mdi.h"
#include "support/environnement.h"
#include "support/tempdir.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class MessageSink;
class QAction;
class QUrl;
class QWidget;

// Aborts the program when a command does not give control back: a modal loop
// left open is closed by the watcher below, so only a real hang lasts.
class Veilleur {
public:
    Veilleur();
    ~Veilleur();
    Veilleur(const Veilleur&) = delete;
    Veilleur& operator=(const Veilleur&) = delete;
    void Armer(const QString& ACommande);
    void Desarmer();

private:
    void Boucle();

    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_commande;
    std::chrono::steady_clock::time_point m_echeance;
    bool m_arme = false;
    bool m_fin = false;
    std::thread m_fil;
};

// A window the command showed: a modal dialog or message box, or a pop-up menu.
struct FenetreVue {
    QString genre;
    QStringList textes;
};

QStringList TextesFenetre(QWidget* AFenetre);

// Closes each modal window and pop-up menu as it comes, the innermost first,
// after noting its class and its texts; a dialog is cancelled unless the test
// says it dealt with it, so nothing is printed, sent or written by the dialog
// itself.
class Gardien {
public:
    Gardien();
    QList<FenetreVue> vues;
    // Given each modal window before it is closed; true when it dealt with
    // the window itself (closed it, or let it be closed).
    std::function<bool(QWidget*)> examiner;
    // A window left alone: the one being examined while this watcher closes
    // the windows it opens. (A timer is not run again from its own handler,
    // so such windows need a watcher of their own.)
    QWidget* ignoree = nullptr;

    void Veiller();

private:
    QTimer m_minuterie;
};

// Records the programs and addresses a command would have handed to the
// desktop; none is started.
class LanceurEnregistreur final : public QObject, public Lanceur {
    Q_OBJECT
public:
    LanceurEnregistreur();
    ~LanceurEnregistreur() override;
    bool DemarrerProgramme(const QString& p, const QStringList& a, const QString&) override;
    bool OuvrirAvecLeBureau(const QUrl& u) override;
    QStringList demandes;

public slots:
    void Ouvrir(const QUrl& u);
};

QString Empreinte(const QByteArray& octets);
QString SansEsperluette(QString t);

// One entry of the walk: how the user reaches the command, whether it can be
// used, and the gesture that runs it. An entry is found again by its name in
// each fresh window.
struct Entree {
    QString nom;
    bool active = true;
    // Run before the state is taken (a palette shown, for instance).
    std::function<void()> preparer;
    std::function<void()> declencher;
};

class ParcoursDesCommandes : public ::testing::Test {
protected:
    TempDir dir;
    Veilleur veilleur;
    std::unique_ptr<Gardien> gardien;
    std::unique_ptr<LanceurEnregistreur> lanceur;
    std::unique_ptr<TMDI> mdi;
    QString document;

    void SetUp() override;
    void TearDown() override;
    // Run once the first start has installed the program's files, before
    // they are taken as the ones each command starts from: a test changes
    // the files, the settings or the document here.
    virtual void Installer() {}

    void Demarrer(bool AAvecDocument);
    void Arreter();
    static void Attendre();

    // What the user could see of the program, one line per item.
    QStringList Etat() const;
    // The state to compare with the first one: the journal is the program's
    // own, it stays as the commands left it.
    QStringList EtatFenetre() const;
    // Every way the window offers to run a command, in the state it is in now.
    QList<Entree> Entrees();
    // The entry of that name in the window as it is now; an empty name when
    // there is none.
    Entree Trouver(const QString& ANom);

    // Starts the window the walk compares with, and gives the names of the
    // entries it can use.
    QStringList Commencer(bool AAvecDocument);
    // The window as it was started: what a command left open or changed is
    // put back, and a window that cannot be put back is made again.
    void Retablir(bool AAvecDocument);
    // Makes ready what an entry needs to find something to act on.
    void Preparer(const Entree& AEntree);
    // Runs the entry, the watcher armed; returns the windows it showed.
    QList<FenetreVue> Declencher(const Entree& AEntree);

private:
    // The files of the test's folder, by path: their size, time and digest,
    // read again only when the first two change.
    struct Fichier {
        qint64 taille = -1;
        QDateTime date;
        QString empreinte;
        QByteArray octets;
    };
    std::map<QString, Fichier> LireFichiers(bool AOctets = false);
    void RetablirFichiers();

    Environnement m_env;
    TOption m_options;
    TOptionDossier m_dossiers;
    QString m_journal;
    MessageSink* m_sink = nullptr;
    std::map<QString, Fichier> m_fichiers;
    std::map<QString, Fichier> m_cache;
    QStringList m_etatDepart;
    QByteArray m_barres;
    TModeleBarres m_modeleBarres;
    TOption m_optionsDepart;
    int m_triDepart = 0;
    bool m_folioActifDepart = false;
};
