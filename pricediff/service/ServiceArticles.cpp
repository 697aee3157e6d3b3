/*
 * Keeps one program-wide set of article hooks, replaced as a whole and read by reference.
 */
#include "ServiceArticles.h"

namespace {

ServiceArticles &articles()
{
    static ServiceArticles current;
    return current;
}

} // namespace

void SetServiceArticles(ServiceArticles set)
{
    articles() = std::move(set);
}

const ServiceArticles &CurrentServiceArticles()
{
    return articles();
}
