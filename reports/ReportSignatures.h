#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The signature blocks under a report: the control lines (superiors TIP 2
// and staff TIP 3, as OpenKaseler(4) orders them), the contractor's own
// column and the first three authorities (TIP 1).
struct SignatureLine
{
    int tip = 0;
    QString gorev;
    QString adSoyad;
    QString unvan;
};

struct SignatureInputs
{
    bool kaseVar = false;           // the file prints signature blocks
    bool yukleniciKaseVar = false;  // the contractor signs too
    QString yukleniciUnvani;
    QString yukleniciYetkili;
    bool landscape = false;         // YATAY_RAPOR
    QList<SignatureLine> control;   // TIP 2 and 3, TIP descending, then SIRA_NO
    QList<SignatureLine> authorities;
};

struct SignatureTable
{
    int kaseTip = 1;
    int kontrolMuhSayisi = 0;
    bool yukleniciKontrol = false;
    QString yuklenici;
    // Rows of vtKase: GOREV1..8, AD_SOYAD1..8, UNVAN1..8.
    QList<QVariantMap> rows;
    QString yetkili[3];
    QString unvanY[3];
};

// Columns per row of a multi-row table for n columns to place.
int SignaturesPerRow(int n, bool landscape);
SignatureTable BuildSignatureTable(const SignatureInputs &inputs);
// The 24 columns of vtKase.
QStringList SignatureColumns();
