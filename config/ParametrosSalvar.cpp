/*
 * Checks the values of a parameters save and writes them to the ecf and configfinanc tables, with
 * an audit row. verificarParametros can correct the map it is given, so it belongs before
 * salvarParametros, which takes the values as const and stores them as they stand.
 * salvarParametros runs the row writers inside one transaction handed to db::repetirSeConflito,
 * and reloads both sets of values once that is done.
 */
#include "config/ParametrosSalvar.h"

#include "config/CamposConfig.h"
#include "config/ParametrosCarga.h"
#include "core/DataModules.h"
#include "core/access/Access.h"
#include "platform/db/Retentativa.h"

namespace config {

std::optional<RecusaParametros> verificarParametros(DadosParametros& dados)
{
    QString modelo = dados.ecf.value(QStringLiteral("modelo")).toString();
    const QString tef = dados.ecf.value(QStringLiteral("tef")).toString();
    // The model text begins with its item number, and "0" means no printer. This test also accepts
    // the empty text because it runs before the default is filled in.
    if (tef.startsWith(u'S') && (modelo.isEmpty() || modelo.startsWith(u'0')))
        return RecusaParametros{QStringLiteral("Não é possível habilitar TEF sem usar ECF !"), QStringLiteral("tef")};
    if (dados.cf.value(QStringLiteral("situacaoautomatica")).toString().trimmed().isEmpty())
        dados.cf[QStringLiteral("diasparamudarsituacao")] = 0;
    if (modelo.isEmpty()) {
        modelo = QStringLiteral("0 - Nenhum...");
        dados.ecf[QStringLiteral("modelo")] = modelo;
    }
    // A refusal here leaves the days correction made above in dados. A model starting with "0"
    // needs no number.
    if (!modelo.startsWith(u'0') && dados.ecf.value(QStringLiteral("numero")).toString().trimmed().isEmpty())
        return RecusaParametros{QStringLiteral("É nécessário um número de ECF !"), QStringLiteral("numero")};
    return std::nullopt;
}

void salvarEcf(Connection& conexao, const QString& idEstacao, const QVariantMap& ecf)
{
    const QStringList& cols = colunasEcf();
    const bool existe =
        conexao.scalar(QStringLiteral("select count(*) from ecf where id = :id"), {{QStringLiteral("id"), idEstacao}})
            .toLongLong() > 0;
    Params params;
    for (const QString& c : cols) {
        // The id comes from the argument, not from the map. A column missing from the map is
        // written as an empty string, so a partial map blanks the rest of the row.
        QVariant v = c == QLatin1String("id") ? QVariant(idEstacao) : ecf.value(c, QString());
        // "0 - Nenhum..." is kept whole on an update and becomes "0 -" on an insert.
        if (c == QLatin1String("modelo"))
            v = v.toString().left(existe ? 30 : 3);
        params.emplace_back(c, v);
    }
    QString sql;
    if (existe) {
        QStringList sets;
        for (const QString& c : cols)
            sets << c + QStringLiteral(" = :") + c;
        sql =
            QStringLiteral("update ecf set ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" where id = :chave");
        // The key has its own placeholder because :id is already used in the SET list.
        params.emplace_back(QStringLiteral("chave"), idEstacao);
    } else {
        QStringList marks;
        for (const QString& c : cols)
            marks << QStringLiteral(":") + c;
        sql = QStringLiteral("insert into ecf (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
              marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    conexao.exec(sql, params);
}

void salvarConfigFinanc(Connection& conexao, const QString& codigofilial, const QVariantMap& cf)
{
    // With the row already there, the ignore turns the insert into no change, so the update below
    // has a row to work on.
    conexao.exec(QStringLiteral("insert ignore into configfinanc (codigofilial) values (:filial)"),
                 {{QStringLiteral("filial"), codigofilial}});
    QStringList sets;
    Params params;
    for (const CampoConfig& c : camposConfigFinanc()) {
        // Unlike salvarEcf, a column absent from the map keeps its stored value.
        if (!cf.contains(c.coluna))
            continue;
        sets << c.coluna + QStringLiteral(" = :") + c.coluna;
        params.emplace_back(c.coluna, cf.value(c.coluna));
    }
    // An update with an empty SET list would be invalid SQL.
    if (sets.isEmpty())
        return;
    params.emplace_back(QStringLiteral("filial"), codigofilial);
    conexao.exec(QStringLiteral("update configfinanc set ") + sets.join(QStringLiteral(", ")) +
                     QStringLiteral(" where codigofilial = :filial"),
                 params);
}

void zerarEcfPaf(Connection& conexao, const QString& idEstacao)
{
    conexao.exec(QStringLiteral("update ecf set modeloecf = '0', modelo = '0', modelocupom = '0' where id = :id"),
                 {{QStringLiteral("id"), idEstacao}});
}

void salvarParametros(const QString& codigofilial, const QString& idEstacao, const DadosParametros& dados, bool paf)
{
    Connection& conexao = _dm().ConnecDm;
    // The transaction and the audit record are built inside the lambda, so each run of it starts
    // afresh.
    db::repetirSeConflito(conexao, [&] {
        Transaction t(conexao);
        salvarEcf(conexao, idEstacao, dados.ecf);
        salvarConfigFinanc(conexao, codigofilial, dados.cf);
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("Config");
        r.acao = QStringLiteral("Alteração de Configurações");
        r.observacao = QStringLiteral("Alterações nas configurações dos parametros");
        r.codigofilial = codigofilial;
        acesso::registrarAuditoria(conexao, r);
        // Must follow salvarEcf, which would otherwise write the chosen model over the zeros.
        if (paf)
            zerarEcfPaf(conexao, idEstacao);
        t.commit();
    });
    // Reached only after the commit, as an exception above skips the reload.
    carregarConfigFinanc(codigofilial);
    carregarEcf(idEstacao);
}

} // namespace config
