#pragma once

#include <QList>

class SqlDataSet;
class TFormDxSkinModal1;

// A screen whose grids edit rows in place keeps its typed rows when it is
// closed before "Kaydet": while one of the datasets is still being edited
// the user is asked "Yaptığınız değişiklikler henüz kayıt edilmemiştir.\n
// Kayıt Edilsin Mi ?" — Yes posts them (a failed post is shown and the screen
// stays open), No drops them, Cancel stays.
void AskBeforeDiscardingRows(TFormDxSkinModal1 *form, const QList<SqlDataSet *> &rows);
// The question itself, for a screen with a close path of its own; true when
// the screen may close.
bool ConfirmLeavingRows(const QList<SqlDataSet *> &rows);
