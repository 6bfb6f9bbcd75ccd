#pragma once
// What the benchmarks share: the median of a set of timings, the machine's load average printed with
// the figures, and the bare C API connection the "bare" side of each comparison runs on.

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <functional>
#include <mysql.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds one run of f takes.
inline double cronometrar(const std::function<void()>& f)
{
    QElapsedTimer e;
    e.start();
    f();
    return double(e.nsecsElapsed()) / 1e6;
}

// Medians of two ways of doing the same thing, timed in turns (which goes first alternates) so both
// see the same cache and load; each gets the number of its run.
inline std::pair<double, double> medirEmTurnos(int vezes, const std::function<void(int)>& a,
                                               const std::function<void(int)>& b)
{
    std::vector<double> ta, tb;
    for (int i = 0; i < vezes; ++i) {
        if (i % 2 == 0) {
            ta.push_back(cronometrar([&] { a(i); }));
            tb.push_back(cronometrar([&] { b(i); }));
        } else {
            tb.push_back(cronometrar([&] { b(i); }));
            ta.push_back(cronometrar([&] { a(i); }));
        }
    }
    return {mediana(ta), mediana(tb)};
}

inline QByteArray cargaDaMaquina()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed() : QByteArray("?");
}

// A plain connection to the same database, for the bare side; throws when it cannot connect.
inline MYSQL* conexaoNua(const ConnectionSettings& s)
{
    MYSQL* m = mysql_init(nullptr);
    const QByteArray host = s.host.toUtf8(), user = s.user.toUtf8(), senha = s.password.toUtf8(),
                     banco = s.database.toUtf8(), socket = s.unixSocket.toUtf8();
    if (!mysql_real_connect(m, s.unixSocket.isEmpty() ? host.constData() : nullptr, user.constData(), senha.constData(),
                            banco.constData(), s.port, s.unixSocket.isEmpty() ? nullptr : socket.constData(), 0)) {
        const std::string erro = mysql_error(m);
        mysql_close(m);
        throw std::runtime_error("bare connection failed: " + erro);
    }
    return m;
}

} // namespace bench
