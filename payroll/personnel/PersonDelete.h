#pragma once

#include <QString>

// Deleting persons from the personnel files. A person who stands in any
// staff timesheet stays; a deleted person takes every row of his with him
// (the database's delete trigger), in the delete's transaction.

inline const QString PersonInTimesheetText =
    QStringLiteral("İlgili Kişiye Ait Cetvel Girişi Mevcuttur..!\rSilmek istiyorsanız, öncelikle "
                   "puantaj cetvelinden silmeniz gerekmektedir.");
inline const QString DeletePersonQuestion =
    QStringLiteral("Kişiyi Silmek İstediğinizden Emin misiniz?");
inline const QString DeleteUnusedPersonsQuestion =
    QStringLiteral("Puantajlarda Kullanılmamış Olan Tüm Kişiler Silinecektir. Emin misiniz?");

bool PersonInTimesheet(int personId);

// "Sil": the refusal when the person is in a timesheet, else the question;
// true when the person was deleted. A person put into a timesheet by another
// workstation after the question stays, and the refusal is shown.
bool DeletePersonAsked(int personId);

// "Tümünü Sil": after the question, every person no timesheet names, in one
// statement; the number deleted (0 when the user said no).
int DeleteUnusedPersonsAsked();
