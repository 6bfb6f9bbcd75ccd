#pragma once
// What the benchmarks share: the median of a set of timings, the machine's load average printed with
// the figures, and the bare C API connection the "bare" side of each comparison runs on.

#include "platform/db/Connection.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <mysql.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The size of a run's data: what the environment variable says when it is set and positive (at least
// `minimo`), `padrao` otherwise.
inline int tamanho(const char* variavel, int padrao, int minimo = 1)
{
    const int v = qEnvironmentVariableIntValue(variavel);
    return v > 0 ? std::max(minimo, v) : padrao;
}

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
                                               const std::function<void(int)>& b,
                                               const std::function<void()>& antes = {})
{
    std::vector<double> ta, tb;
    const auto vez = [&](const std::function<void(int)>& f, int i) {
        if (antes)
            antes();
        return cronometrar([&] { f(i); });
    };
    for (int i = 0; i < vezes; ++i) {
        if (i % 2 == 0) {
            ta.push_back(vez(a, i));
            tb.push_back(vez(b, i));
        } else {
            tb.push_back(vez(b, i));
            ta.push_back(vez(a, i));
        }
    }
    return {mediana(ta), mediana(tb)};
}

// Sends a statement through the bare connection and reads its whole result; the number of rows read.
// Throws std::runtime_error with the server's message.
inline qint64 nua(MYSQL* m, const QByteArray& sql)
{
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0)
        throw std::runtime_error(mysql_error(m));
    qint64 linhas = 0;
    if (MYSQL_RES* r = mysql_store_result(m)) {
        linhas = qint64(mysql_num_rows(r));
        mysql_free_result(r);
    }
    return linhas;
}

// The same, with a step run before each timing and left out of it (a reset of the rows both touch).
inline std::pair<double, double> medirEmTurnos(int vezes, const std::function<void()>& antes,
                                               const std::function<void()>& a, const std::function<void()>& b)
{
    return medirEmTurnos(
        vezes, [&](int) { a(); }, [&](int) { b(); }, antes);
}

// The cash desk benchmarks' catalogue of branch 00001: codes 000001.., barcodes 789000..., prices 1 to
// 100, a thousand of each in stock, analysed for the look-ups.
inline void carregarProdutosDoCaixa(Connection& c, int total)
{
    std::printf("loading %d products...\n", total);
    c.exec(
        QStringLiteral("insert into produtos (codigo, codigofilial, descricao, codigobarras, precovenda, quantidade, "
                       "icms, tributacao) select lpad(seq, 6, '0'), '00001', concat('PRODUTO ', lpad(seq, 6, '0')), "
                       "concat('789', lpad(seq, 10, '0')), 1 + seq mod 100, 1000, 17, '00' from seq_1_to_%1")
            .arg(total));
    c.execRaw("ANALYZE TABLE produtos");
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
