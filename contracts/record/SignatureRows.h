#pragma once

#include <QString>

#include <optional>

class SqlDataSet;

// Which signature rows (BIRIM_KASE) a set of lists holds.
struct SignatureScope
{
    int birimId = 0;              // owning unit; -gUserID while a new unit is unsaved
    int dosyaId = 0;              // 0: a unit's default lists
    std::optional<int> hakedisId; // set: one payment's rows
};

// The lists, by TIP.
constexpr int KaseTipKontrolMuhendisi = 3;
constexpr int KaseTipKontrolAmiri = 2;
constexpr int KaseTipOnayMakami = 1;

// The rows of one list of the scope in the given table, ordered by SIRA_NO;
// binds the scope to the dataset's parameters.
void SetSignatureListQuery(SqlDataSet &list, const QString &table, const SignatureScope &scope,
                           int tip);

// Defaults of a row just appended to a list of the scope.
void SetNewSignatureRow(SqlDataSet &list, const SignatureScope &scope, int tip);
// Values every row gets as it is posted: the scope's file, the user, today.
void SetSignatureRowBeforePost(SqlDataSet &list, const SignatureScope &scope);
// A posted row left without both names is not kept; true when it was deleted.
bool RemoveSignatureRowWithoutNames(SqlDataSet &list);

struct NameTitle
{
    QString name;
    QString title;
};
// The principal's name cell as the officials lookup offers it, "name-title":
// split at the first "-". Without a "-" the text is the name and the title is
// that official's, empty when there is none.
NameTitle SplitPrincipalName(const QString &text);
// The title of the first official of exactly that name; empty when none.
QString OfficialTitle(const QString &name);

// A table of this connection's session that holds copies of signature rows
// while a screen edits them without writing (dropped with the session).
QString CreateSignatureScratch();
void FillSignatureScratch(const QString &scratch, const SignatureScope &source);
void DropSignatureScratch(const QString &scratch);
// Writes every row of the scratch table as a row of the target scope, in
// list and SIRA_NO order; each is stamped as by SetSignatureRowBeforePost.
void WriteSignatureCopies(const QString &scratch, const SignatureScope &target);
