/*
 * Identifies operators, checks a supervisor's password and right on the spot, and keeps the
 * release requests of table restricoes that a supervisor answers later. A request enters through
 * inserirRestricao, whose result is the inc that the other functions take; the requester reads the
 * answer with situacaoRestricao. The column liberada carries the state: 'N' is pending, 'S'
 * released and 'B' refused. Both answers update the row on condition that it is still 'N', so the
 * first one stands and a later one gets JaRespondida.
 */
#include "core/access/Access.h"

#include "core/DataModules.h"
#include "core/Sessao.h"
#include "platform/db/Retentativa.h"

// The name is tried before the numeric code: "12" finds an operator called 12 first, and then the
// one whose codigo is 12. The result is the name as stored, which callers use for their further
// queries.
std::optional<QString> acesso::localizarOperador(Connection& conexao, const QString& usuario)
{
    const QString texto = usuario.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    DataSet ds = conexao.select(QStringLiteral("select operador from senhas where operador = :usuario limit 1"),
                                {{QStringLiteral("usuario"), texto}});
    if (ds.isEmpty()) {
        bool numero = false;
        const qint64 codigo = texto.toLongLong(&numero);
        if (!numero)
            return std::nullopt;
        ds = conexao.select(QStringLiteral("select operador from senhas where codigo = :codigo limit 1"),
                            {{QStringLiteral("codigo"), codigo}});
        if (ds.isEmpty())
            return std::nullopt;
    }
    return ds.field(0, QStringLiteral("operador")).asString();
}

// An unknown user, a wrong password and a missing right give the same empty result, so the caller
// cannot tell them apart. A blank coluna checks identity and password alone.
std::optional<QString> acesso::conferirLiberacao(Connection& conexao, const QString& usuario, const QString& senha,
                                                 const QString& coluna)
{
    const auto operador = localizarOperador(conexao, usuario);
    if (!operador)
        return std::nullopt;
    // The right is tested on the very operator whose password was checked.
    if (!verificarSenha(conexao, *operador, senha))
        return std::nullopt;
    if (!coluna.trimmed().isEmpty() && !temDireito(conexao, *operador, coluna))
        return std::nullopt;
    return operador;
}

namespace acesso_liberacao {

QString descricaoFilial(Connection& conexao, const QString& filial)
{
    const QVariant v =
        conexao.scalar(QStringLiteral("select descricao from filiais where codigofilial = :filial limit 1"),
                       {{QStringLiteral("filial"), filial}});
    return v.toString().left(20);
}

} // namespace acesso_liberacao

// The right is resolved to the fixed list's spelling before the insert, so an unknown column
// throws with nothing written. A blank one is stored empty, which supervisorPodeLiberar takes as
// needing no particular right.
int acesso::inserirRestricao(Connection& conexao, const Sessao& sessao, const QString& coluna, const QString& operacao,
                             const PedidoRemoto& p)
{
    QString campo;
    if (!coluna.trimmed().isEmpty()) {
        const auto nome = colunaDireito(coluna);
        if (!nome)
            throw std::invalid_argument("not a right column of senhas: " + coluna.toStdString());
        campo = *nome;
    }
    // The customer code is bound as a number, so a blank one becomes 0.
    const QString codCli = p.codCli.trimmed().isEmpty() ? QStringLiteral("0") : p.codCli.trimmed();
    // The insert leaves liberada to the column's default. An absent customer or product is stored
    // as the text "null", not as SQL NULL, and liberarRestricao compares with that text.
    conexao.exec(QStringLiteral("insert into restricoes (codigofilial, descricaofilial, ip, operador, hora, descricao, "
                                "codigocliente, nome, codigoproduto, produto, documento, camporestricao) "
                                "values (:filial, :descfilial, :ip, :operador, current_time, :descricao, "
                                ":codcli, :nome, :codprd, :produto, :documento, :campo)"),
                 {{QStringLiteral("filial"), sessao.filial},
                  {QStringLiteral("descfilial"), acesso_liberacao::descricaoFilial(conexao, sessao.filial)},
                  {QStringLiteral("ip"), sessao.estacao.left(15)},
                  {QStringLiteral("operador"), sessao.operador},
                  {QStringLiteral("descricao"), operacao.left(100)},
                  {QStringLiteral("codcli"), p.cliente ? codCli.toLongLong() : 0},
                  {QStringLiteral("nome"), p.cliente ? p.descCli.left(50) : QStringLiteral("null")},
                  {QStringLiteral("codprd"), p.produto ? p.codPrd.left(20) : QStringLiteral("null")},
                  {QStringLiteral("produto"), p.produto ? p.descPrd.left(50) : QStringLiteral("null")},
                  {QStringLiteral("documento"), p.documento},
                  {QStringLiteral("campo"), campo}});
    return int(conexao.lastInsertId());
}

// A null QChar means that the row no longer exists, and supervisor is then left untouched. An
// empty liberada reads as 'N', still pending.
QChar acesso::situacaoRestricao(Connection& conexao, int inc, QString* supervisor)
{
    const DataSet ds =
        conexao.select(QStringLiteral("select liberada, operadorliberacao from restricoes where inc = :inc"),
                       {{QStringLiteral("inc"), inc}});
    if (ds.isEmpty())
        return QChar();
    const QString liberada = ds.field(0, QStringLiteral("liberada")).asString();
    if (supervisor)
        *supervisor = ds.field(0, QStringLiteral("operadorliberacao")).asString();
    return liberada.isEmpty() ? QChar('N') : liberada.at(0);
}

// Deletes the request whatever its state; a supervisor who answers it afterwards gets
// JaRespondida.
void acesso::excluirRestricao(Connection& conexao, int inc)
{
    conexao.exec(QStringLiteral("delete from restricoes where inc = :inc"), {{QStringLiteral("inc"), inc}});
}

DataSet acesso::restricoesPendentes(Connection& conexao)
{
    return conexao.select(QStringLiteral("select * from restricoes where liberada = 'N' order by inc"));
}

bool acesso::supervisorPodeLiberar(Connection& conexao, int inc, const QString& supervisor)
{
    const QVariant v = conexao.scalar(QStringLiteral("select camporestricao from restricoes where inc = :inc"),
                                      {{QStringLiteral("inc"), inc}});
    const QString campo = v.toString().trimmed();
    // Without a named right it is enough that the supervisor exists, by name or by code.
    if (campo.isEmpty())
        return localizarOperador(conexao, supervisor).has_value();
    // A request row names its right as text: only a column of the fixed list is ever tested.
    return ehColunaDireito(campo) && temDireito(conexao, supervisor, campo);
}

acesso::RespostaRestricao acesso::liberarRestricao(Connection& conexao, int inc, const QString& supervisor)
{
    // This row serves twice: it turns away answered requests early, and it supplies the audit text
    // after the update.
    const DataSet ds =
        conexao.select(QStringLiteral("select * from restricoes where inc = :inc"), {{QStringLiteral("inc"), inc}});
    if (ds.isEmpty() || ds.field(0, QStringLiteral("liberada")).asString() != QLatin1String("N"))
        return RespostaRestricao::JaRespondida;
    if (!supervisorPodeLiberar(conexao, inc, supervisor))
        return RespostaRestricao::SemDireito;

    // The lambda opens its own transaction, so a repeated run starts from a fresh one.
    return db::repetirSeConflito(conexao, [&]() -> acesso::RespostaRestricao {
        Transaction t(conexao);
        // The state is tested again here because another supervisor may have answered since the
        // row was read; the row count shows who came first.
        const qint64 n =
            conexao.exec(QStringLiteral("update restricoes set liberada = 'S', operadorliberacao = :supervisor "
                                        "where inc = :inc and liberada = 'N'"),
                         {{QStringLiteral("supervisor"), supervisor}, {QStringLiteral("inc"), inc}});
        if (n != 1)
            return RespostaRestricao::JaRespondida;
        RegistroAuditoria r;
        // The audit entry is written before the commit, so the release and its record are kept or
        // lost together.
        r.tabela = QStringLiteral("Geral");
        r.acao = ds.field(0, QStringLiteral("descricao")).asString();
        r.documento = ds.field(0, QStringLiteral("codigocliente")).asInteger();
        const QString nome = ds.field(0, QStringLiteral("nome")).asString();
        r.local = nome == QLatin1String("null") ? QString() : nome; // "null" marks a request without a customer
        // The operator who made the request goes into usuario, and the supervisor who released it
        // into usuariosolicitante.
        r.usuario = ds.field(0, QStringLiteral("operador")).asString();
        r.usuariosolicitante = supervisor;
        registrarAuditoria(conexao, r);
        t.commit();
        return RespostaRestricao::Feita;
    });
}

// One conditional statement does the whole job, so no explicit transaction is opened. The request
// stays in the table as 'B' with the supervisor's name, where situacaoRestricao can report it.
acesso::RespostaRestricao acesso::negarRestricao(Connection& conexao, int inc, const QString& supervisor)
{
    const qint64 n =
        conexao.exec(QStringLiteral("update restricoes set liberada = 'B', operadorliberacao = :supervisor "
                                    "where inc = :inc and liberada = 'N'"),
                     {{QStringLiteral("supervisor"), supervisor}, {QStringLiteral("inc"), inc}});
    return n == 1 ? RespostaRestricao::Feita : RespostaRestricao::JaRespondida;
}
