#pragma once
// What a PDF file's catalogue says of how it opens and of its bookmarks, read
// with the PDF library, for the tests of the files the program writes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct CataloguePdf {
    QString Erreur;       // empty when the file was read
    QString ModePage;     // "/UseOutlines"...; empty when the key is absent
    QString Disposition;  // "/SinglePage"...; empty when the key is absent
    QStringList Signets;  // the first level's titles, in order
    QList<int> PagesSignets; // the page each of them opens, from 0; -1 none
};

CataloguePdf LireCataloguePdf(const QString& AFichier, const QByteArray& AMotDePasse);
