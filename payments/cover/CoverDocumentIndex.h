#pragma once

// The document index (dizi pusulası) of a payment: the list of documents
// attached to its cover.

// Whether the payment has document-index rows.
bool HasDocumentIndex(int hakedisId);
// Drops the payment's rows and writes the template of its tender kind in
// their place: the service template (1) for services, the goods one (2)
// for every other kind.
void RebuildDocumentIndex(int hakedisId, int teminTuru);
// The number a new row of the payment's index takes: one above the largest.
int NextDocumentIndexNo(int hakedisId);
