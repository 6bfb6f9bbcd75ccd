#include "core/Reparo.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace reparo {

std::vector<Marcador> marcadores(Connection& conexao)
{
    std::vector<Marcador> lista;
    const DataSet d = conexao.select(QStringLiteral("select inc, ip, operador, processo, documento from processo"
                                                    " order by inc"));
    for (int i = 0; i < d.recordCount(); ++i)
        lista.push_back({d.field(i, QStringLiteral("inc")).asInteger(), d.field(i, QStringLiteral("ip")).asString(),
                         d.field(i, QStringLiteral("operador")).asString(),
                         d.field(i, QStringLiteral("processo")).asString(),
                         d.field(i, QStringLiteral("documento")).asInteger()});
    return lista;
}

QStringList descrever(const std::vector<Marcador>& lista)
{
    QStringList linhas;
    for (const Marcador& m : lista)
        linhas << QStringLiteral("%1 - %2 - %3%4")
                      .arg(m.ip, m.operador, m.processo,
                           m.documento ? QStringLiteral(" (documento %1)").arg(m.documento) : QString());
    return linhas;
}

void corrigirProcessos(Connection& conexao, const std::vector<Marcador>& lista, bool reabrirMovimento,
                       const QString& filial)
{
    db::emTransacao(conexao, [&] {
        if (reabrirMovimento)
            conexao.exec(QStringLiteral("update movimento set finalizado = '' where data = current_date"
                                        " and codigofilial = :filial"),
                         {{QStringLiteral("filial"), filial}});
        for (const Marcador& m : lista)
            conexao.exec(QStringLiteral("delete from processo where inc = :inc"), {{QStringLiteral("inc"), m.inc}});
        conexao.exec(QStringLiteral("delete from versao"));
        conexao.exec(QStringLiteral("delete from modistru"));
    });
}

} // namespace reparo
