#pragma once
// A folder made read-only for one test: no new file can be made in it, while
// the files already there stay writable. The rights are taken away first; the
// administrator ignores them, so for a test run as root the folder is marked
// immutable instead, where the file system allows it. Bloque() says whether
// either took hold; a test without it skips. The folder is given back whole
// when the object goes, before the temporary folder holding it is removed.

#include <QString>

class DossierProtege {
public:
    explicit DossierProtege(const QString& dossier);
    ~DossierProtege();
    DossierProtege(const DossierProtege&) = delete;
    DossierProtege& operator=(const DossierProtege&) = delete;

    bool Bloque() const { return m_bloque; }

private:
    QString m_dossier;
    bool m_immuable = false;
    bool m_bloque = false;
};
