#pragma once

#include <QString>

// The signature rows (BIRIM_KASE) of any unit, file or payment that name the
// official as principal or deputy, letter case aside.
int SignatureRowsNaming(const QString &persAdi);

// Deletes the official in one transaction. His name leaves every signature
// row; a row that named him and is left without any name goes with him, one
// that keeps the other official stays with its titles and duty texts.
void DeleteOfficial(int personelId, const QString &persAdi);
