/*
 * Opens the connections in the caller's thread, then holds the worker threads at a gate: each adds
 * itself to prontos and sleeps until largada, which the caller sets once the count reaches n.
 * Outcomes are read only after the joins. The lock checks stand apart: aguardarTrava keeps calling
 * esperaPorTrava, which searches the engine's status text on a connection other than the waiting
 * one.
 */
#include "platform/testkit/Concorrencia.h"

#include "platform/testkit/TestDatabase.h"

#include <QElapsedTimer>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace testkit {

std::vector<DesfechoEstacao> aoMesmoTempo(const std::vector<std::function<void(Connection&)>>& trabalhos)
{
    const int n = static_cast<int>(trabalhos.size());
    std::vector<std::unique_ptr<Connection>> conexoes;
    const ConnectionSettings s = databaseSettings();
    for (int i = 0; i < n; ++i) {
        conexoes.push_back(std::make_unique<Connection>(QStringLiteral("estacao%1").arg(i)));
        conexoes.back()->setSettings(s);
        // Opened before any thread exists, so an exception here leaves no thread waiting at the
        // gate.
        conexoes.back()->open();
    }
    // Sized in advance: each thread writes only its own element, and the vector never moves, so no
    // lock is needed.
    std::vector<DesfechoEstacao> desfechos(n);
    std::mutex m;
    std::condition_variable cv;
    int prontos = 0;
    bool largada = false;
    std::vector<std::thread> fios;
    for (int i = 0; i < n; ++i) {
        fios.emplace_back([&, i] {
            {
                std::unique_lock<std::mutex> l(m);
                ++prontos;
                cv.notify_all();
                cv.wait(l, [&] { return largada; });
            }
            try {
                trabalhos[i](*conexoes[i]);
                desfechos[i].ok = true;
            } catch (const DbError& e) {
                desfechos[i].codigoErro = e.code();
                desfechos[i].erro = QStringLiteral("%1 %2").arg(e.code()).arg(e.message());
            } catch (const std::exception& e) {
                desfechos[i].erro = QString::fromUtf8(e.what());
            }
        });
    }
    {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return prontos == n; });
        largada = true;
    }
    cv.notify_all();
    for (std::thread& f : fios)
        f.join();
    return desfechos;
}

std::vector<DesfechoEstacao> aoMesmoTempo(int estacoes, const std::function<void(int, Connection&)>& trabalho)
{
    std::vector<std::function<void(Connection&)>> trabalhos;
    // The index is copied because it changes with the loop; trabalho can be a reference since the
    // call below joins its threads before it returns.
    for (int i = 0; i < estacoes; ++i)
        trabalhos.push_back([&trabalho, i](Connection& c) { trabalho(i, c); });
    return aoMesmoTempo(trabalhos);
}

QString descrever(const std::vector<DesfechoEstacao>& desfechos)
{
    QStringList partes;
    for (size_t i = 0; i < desfechos.size(); ++i)
        partes << QStringLiteral("estação %1: %2").arg(i).arg(desfechos[i].ok ? QStringLiteral("ok") : desfechos[i].erro);
    return partes.join(QStringLiteral("; "));
}

bool esperaPorTrava(Connection& olhar, qint64 sessao)
{
    const QString relatorio = olhar.select(QStringLiteral("show engine innodb status")).value(0, 2).toString();
    // The comma ends the number, so session 12 does not match "thread id 123,".
    const QString daSessao = QStringLiteral("thread id %1,").arg(sessao);
    for (const QString& transacao : relatorio.split(QStringLiteral("---TRANSACTION "))) {
        if (transacao.contains(daSessao) && transacao.contains(QLatin1String("LOCK WAIT")))
            return true;
    }
    return false;
}

bool aguardarTrava(Connection& olhar, const std::function<qint64()>& sessao, const std::function<bool()>& acabou)
{
    QElapsedTimer prazo;
    prazo.start();
    while (!(acabou && acabou()) && prazo.elapsed() < 30000) {
        const qint64 id = sessao();
        // An id of 0 is not looked up; the loop just asks again.
        if (id != 0 && esperaPorTrava(olhar, id))
            return true;
    }
    return false;
}

} // namespace testkit
