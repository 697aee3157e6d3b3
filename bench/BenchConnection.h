#pragma once

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The one connection of a libpq benchmark, opened from VELDAN_BENCH_PG
// ("host port user database"; a password comes from PGPASSWORD). Every
// failing statement ends the run with exit code 2, naming the statement.
namespace bench {

inline PGconn *conn = nullptr;
inline const char *name = "bench";

[[noreturn]] inline void fail(const std::string &what)
{
    std::fprintf(stderr, "%s: %s\n%s", name, what.c_str(), conn ? PQerrorMessage(conn) : "");
    std::exit(2);
}

// The first value of the statement's first row ("" without one).
inline std::string value(const std::string &sql)
{
    PGresult *r = PQexec(conn, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
        fail(sql);
    std::string v = PQntuples(r) > 0 ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    return v;
}

inline void exec(const std::string &sql)
{
    value(sql);
}

// False, with the reason on stderr, when VELDAN_BENCH_PG names no database.
inline bool connect(const char *benchName)
{
    name = benchName;
    const char *target = std::getenv("VELDAN_BENCH_PG");
    char host[256], port[16], user[128], database[128];
    if (!target || std::sscanf(target, "%255s %15s %127s %127s", host, port, user, database) != 4) {
        std::fprintf(stderr,
                     "%s does not run: set VELDAN_BENCH_PG to \"host port user database\", "
                     "naming a database that holds the current schema; a password is taken "
                     "from PGPASSWORD.\n",
                     benchName);
        return false;
    }
    const char *keys[] = {"host", "port", "user", "dbname", nullptr};
    const char *values[] = {host, port, user, database, nullptr};
    conn = PQconnectdbParams(keys, values, 0);
    if (PQstatus(conn) != CONNECTION_OK)
        fail("cannot connect");
    return true;
}

} // namespace bench
