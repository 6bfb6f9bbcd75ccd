/*
 * Maintains the operators of table senhas with their passwords, rights, presets and fingerprint
 * templates, and the branches blocked to them in restricoesfiliais. The screen operations check
 * their input first and answer with a Resultado: a message, its kind and the input it concerns.
 * Changes of several statements run in one transaction inside db::repetirSeConflito, and leaving
 * the lambda before the commit undoes them. Names of right columns are put into the SQL text, so
 * they come from the fixed list of the access module, while operator data is bound as parameters.
 */
#include "core/access/Operadores.h"

#include "core/DataModules.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/Retentativa.h"

namespace acesso {

namespace operadores_detail {

// foco names the input that the message concerns; it is empty when no single input is the cause.
Resultado falha(const QString& mensagem, QChar tipo, const QString& foco)
{
    Resultado r;
    r.mensagem = mensagem;
    r.tipo = tipo;
    r.foco = foco;
    return r;
}

Resultado sucesso(const QString& mensagem = QString())
{
    Resultado r;
    r.ok = true;
    r.mensagem = mensagem;
    r.tipo = QLatin1Char('I');
    return r;
}

QString grupoGravado(const QString& grupo, bool cadastro)
{
    // "Todos" is stored whole on registration and as its first two characters on a change.
    if (cadastro && grupo.trimmed() == QLatin1String("Todos"))
        return QStringLiteral("Todos");
    // A text such as "03 - Loja" is stored as "03", the same two characters that listarOperadores
    // searches for.
    return grupo.trimmed().left(2);
}

// An invalid date, as from an empty field, becomes a null QVariant, so the column gets SQL NULL.
QVariant dataOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Columns a preset copies besides the rights (the operator's own name, workstation and password are
// kept; the access code is new).
const QStringList& colunasCopiadasDoPadrao()
{
    // aplicarPadrao uses these names for the columns written in senhas and for those read from
    // senhasdefault, so a name added here must exist in both tables.
    static const QStringList l = {QStringLiteral("codigovendedor"),
                                  QStringLiteral("grupo"),
                                  QStringLiteral("CodigoFilial"),
                                  QStringLiteral("filialacesso"),
                                  QStringLiteral("horainiciartrabalho"),
                                  QStringLiteral("horafinalizartrabalho"),
                                  QStringLiteral("ultimasenha"),
                                  QStringLiteral("dataultimasenha"),
                                  QStringLiteral("logado"),
                                  QStringLiteral("trocarsenha"),
                                  QStringLiteral("funcao"),
                                  QStringLiteral("biometria"),
                                  QStringLiteral("cargo"),
                                  QStringLiteral("email"),
                                  QStringLiteral("datanascimento"),
                                  QStringLiteral("ipacessoautorizado")};
    return l;
}

} // namespace operadores_detail

using operadores_detail::falha;
using operadores_detail::sucesso;

// Length alone counts: 8 characters or more are "Bom", 5 to 7 "Médio", and fewer, even none,
// "Baixo".
std::pair<int, QString> nivelSenha(const QString& senha)
{
    if (senha.size() >= 8)
        return {8, QStringLiteral("Bom")};
    if (senha.size() >= 5)
        return {5, QStringLiteral("Médio")};
    return {2, QStringLiteral("Baixo")};
}

// The password changed is that of t.operador; sessao identifies who is working and goes into the
// audit entry and the messages. The current password is verified before the new one is looked at.
Resultado trocarSenha(Connection& c, const Sessao& sessao, const TrocaSenha& t)
{
    if (t.atual.isEmpty())
        return falha(QStringLiteral("Digite a sua senha atual !"), 'C', QStringLiteral("txtSenhaAtual"));
    if (!acesso::verificarSenha(c, t.operador, t.atual))
        return falha(QStringLiteral("Senha atual incorreta !"), 'E', QStringLiteral("txtSenhaAtual"));
    if (t.nova.isEmpty())
        return falha(QStringLiteral("Digite a nova senha"), 'C', QStringLiteral("txtOpSenhaNova1"));
    // The plain texts can be compared because t.atual has just passed the check against the stored
    // password.
    if (t.nova == t.atual)
        return falha(QStringLiteral("Nova senha não pode ser igual a antiga !"), 'C',
                     QStringLiteral("txtOpSenhaNova1"));
    if (t.nova != t.confirma)
        return falha(QStringLiteral("A senha de confirmação não confere com a nova senha !\r\rTente novamente."), 'C',
                     QStringLiteral("txtOpSenhaNova1"));
    try {
        // Hashed once outside the retry, so a repeated run writes the same hash.
        const QString hash = acesso::hashSenha(t.nova);
        db::repetirSeConflito(c, [&] {
            Transaction tr(c);
            // The same statement stamps the date and sets trocarsenha to 'N', so the new password
            // and these marks cannot drift apart. ultimasenha receives the hash too.
            const qint64 n = c.exec(QStringLiteral("update senhas set senha = :hash, dataultimasenha = current_date, "
                                                   "trocarsenha = 'N', ultimasenha = :hash where operador = :operador"),
                                    {{QStringLiteral("hash"), hash}, {QStringLiteral("operador"), t.operador}});
            // The exception leaves before the commit and ends in the failure message below, so an
            // audit entry is not written for an operator who does not exist.
            if (n != 1)
                throw std::runtime_error("operator not found");
            acesso::RegistroAuditoria a;
            a.tabela = QStringLiteral("Acesso");
            a.acao = QStringLiteral("Alteração da senha de ") + t.operador;
            acesso::registrarAuditoria(c, sessao, a);
            tr.commit();
        });
    } catch (const std::exception&) {
        // Whichever std::exception ended the attempt, the caller gets this one message and not the
        // cause.
        return falha(QStringLiteral("Erro ao tentar alterar a senha ") + sessao.operador + QStringLiteral(" !"), 'E',
                     QString());
    }
    return sucesso(QStringLiteral("A sua senha de '") + t.operador + QStringLiteral("' foi alterada com sucesso ") +
                   sessao.operador + QStringLiteral(" !"));
}

// The rows are blocks, not permissions, so an operator without rows is unrestricted. With a single
// block on branch 00002, "00001" gives true, while "00002" and "Todas" give false: "Todas" needs
// an operator with no block at all.
bool SemRestricaoFilial(Connection& c, const QString& Filial, const QString& Operador)
{
    QVariant v;
    if (Filial == QLatin1String("Todas"))
        v = c.scalar(QStringLiteral("select count(*) from restricoesfiliais where operador = :o"),
                     {{QStringLiteral("o"), Operador}});
    else
        v = c.scalar(QStringLiteral("select count(*) from restricoesfiliais where codigofilial = :f and operador = :o"),
                     {{QStringLiteral("f"), Filial}, {QStringLiteral("o"), Operador}});
    return v.toLongLong() == 0;
}

// The same test on the application's shared connection, for callers that hold none of their own.
bool SemRestricaoFilial(const QString& Filial, const QString& Operador)
{
    return SemRestricaoFilial(_dm().ConnecDm, Filial, Operador);
}

QStringList filiaisBloqueadas(Connection& c, const QString& operador)
{
    const DataSet ds =
        c.select(QStringLiteral("select codigofilial from restricoesfiliais where operador = :o order by codigofilial"),
                 {{QStringLiteral("o"), operador}});
    QStringList l;
    for (int i = 0; i < ds.recordCount(); ++i)
        l << ds.field(i, QStringLiteral("codigofilial")).asString();
    return l;
}

// Replaces the operator's whole list, so filiais must hold the full set of blocks and an empty
// list lifts them. Deleting and inserting in one transaction keeps the old blocks if an insert
// fails.
void gravarBloqueios(Connection& c, const QString& operador, const QStringList& filiais)
{
    db::repetirSeConflito(c, [&] {
        Transaction t(c);
        c.exec(QStringLiteral("delete from restricoesfiliais where operador = :o"), {{QStringLiteral("o"), operador}});
        for (const QString& f : filiais)
            c.exec(QStringLiteral(
                       "insert into restricoesfiliais (operador, codigofilial, data) values (:o, :f, current_date)"),
                   {{QStringLiteral("o"), operador}, {QStringLiteral("f"), f.left(5)}});
        t.commit();
    });
}

DataSet listarOperadores(Connection& c, const QString& grupo)
{
    if (grupo.trimmed().isEmpty() || grupo == QLatin1String("Todos"))
        return c.select(QStringLiteral("select * from senhas order by operador"));
    return c.select(QStringLiteral("select * from senhas where grupo = :g order by operador"),
                    {{QStringLiteral("g"), grupo.left(2)}});
}

// The name is compared as given. Registration and renaming pass it trimmed and in capitals, the
// form in which they store it.
bool operadorExiste(Connection& c, const QString& nome)
{
    return c.scalar(QStringLiteral("select count(*) from senhas where operador = :o"), {{QStringLiteral("o"), nome}})
               .toLongLong() > 0;
}

// Registers the operator and, when a profile is named, copies its rights in the same transaction,
// so a failed copy leaves no half-made operator. The name is normalised first: " ana " is checked
// and stored as "ANA".
Resultado cadastrarOperador(Connection& c, const Sessao& sessao, const DadosOperador& d, const QString& senha,
                            const QString& confirma)
{
    const QString nome = d.operador.trimmed().toUpper();
    // An empty name is refused without a message; the result just points to the name input.
    if (nome.isEmpty())
        return falha(QString(), QChar(), QStringLiteral("txtNome"));
    if (senha.isEmpty())
        return falha(QStringLiteral("Escolha um senha !"), 'C', QStringLiteral("txtSenha"));
    if (d.grupo.trimmed().isEmpty())
        return falha(QStringLiteral("Escolha um grupo !"), 'C', QStringLiteral("cboGrupo"));
    if (operadorExiste(c, nome))
        return falha(QStringLiteral("Já existe operador com este nome !"), 'I', QStringLiteral("txtNome"));
    if (senha != confirma)
        return falha(QStringLiteral("Senha não confirmada !"), 'E', QStringLiteral("txtConfSenha"));
    return db::repetirSeConflito(c, [&]() -> Resultado {
        Transaction t(c);
        c.exec(QStringLiteral(
                   "insert into senhas (codigofilial, operador, grupo, filialacesso, senha, horainiciartrabalho, "
                   "horafinalizartrabalho, cargo, email, datanascimento) "
                   "values (:filial, :operador, :grupo, :acesso, :senha, :ini, :fim, :cargo, :email, :nasc)"),
               {{QStringLiteral("filial"), sessao.filial},
                {QStringLiteral("operador"), nome},
                {QStringLiteral("grupo"), operadores_detail::grupoGravado(d.grupo, true)},
                {QStringLiteral("acesso"), d.filialacesso.left(5)},
                {QStringLiteral("senha"), acesso::hashSenha(senha)},
                {QStringLiteral("ini"), d.horaInicio.toString(QStringLiteral("HH:mm:ss"))},
                {QStringLiteral("fim"), d.horaFim.toString(QStringLiteral("HH:mm:ss"))},
                {QStringLiteral("cargo"), d.cargo.trimmed()},
                {QStringLiteral("email"), d.email},
                {QStringLiteral("nasc"), operadores_detail::dataOuNulo(d.nascimento)}});
        // The rights: those of the profile picked, or none (every right column defaults to "N"). The
        // fingerprint login stays off whatever the profile holds: it needs an enrolled finger.
        if (!d.padrao.trimmed().isEmpty()) {
            // Without this test a missing profile would make the join below match nothing, and the
            // operator would be reported as registered without the rights asked for.
            if (c.scalar(QStringLiteral("select count(*) from senhasdefault where codigodefault = :p"),
                         {{QStringLiteral("p"), d.padrao.trimmed()}})
                    .toLongLong() == 0) // nothing is committed: the guard undoes the insert
                return falha(QStringLiteral("Perfil padrão não encontrado !"), 'E', QStringLiteral("cboPadrao"));
            QStringList sets;
            for (const QString& col : acesso::colunasDireitos()) {
                // emitirnfe is not taken from the profile either. For another column x the list
                // gets s.`x` = p.`x`.
                const QString origem = col == QLatin1String("emitirnfe") || col == QLatin1String("ativabiometria")
                                           ? QStringLiteral("'N'")
                                           : QStringLiteral("p.`%1`").arg(col);
                sets << QStringLiteral("s.`%1` = %2").arg(col, origem);
            }
            // The derived table holds at most one profile row, so the join gives the operator a
            // single source for the rights.
            c.exec(QStringLiteral("update senhas s join (select * from senhasdefault where codigodefault = :p "
                                  "limit 1) p set ") +
                       sets.join(QStringLiteral(", ")) + QStringLiteral(" where s.operador = :o"),
                   {{QStringLiteral("p"), d.padrao.trimmed()}, {QStringLiteral("o"), nome}});
        }
        t.commit();
        return sucesso(QStringLiteral("Configure os acessos do novo operador: ") + nome);
    });
}

// nomeAtual finds the row and d.operador is the name wanted. The other data is saved even when the
// name has to stay as it was.
Resultado alterarOperador(Connection& c, const QString& nomeAtual, const DadosOperador& d, const QString& senhaAtual,
                          const QString& senha, const QString& confirma)
{
    if (d.grupo.trimmed().isEmpty())
        return falha(QStringLiteral("Escolha um grupo !"), 'I', QStringLiteral("cboGrupo"));
    // One filled password input is enough to ask for a change, and then the three are checked
    // together. A confirmation typed alone is refused as unequal, instead of being ignored.
    const bool novaSenha = !senhaAtual.isEmpty() || !senha.isEmpty() || !confirma.isEmpty();
    if (novaSenha) {
        if (senha != confirma)
            return falha(QStringLiteral("Senha não confirmada !"), 'E', QStringLiteral("txtConfSenha"));
        if (!acesso::verificarSenha(c, nomeAtual, senhaAtual))
            return falha(QStringLiteral("Senha não é deste operador!"), 'I', QStringLiteral("TxtSenOper"));
        if (senha.isEmpty())
            return falha(QStringLiteral("Escolha um senha !"), 'C', QStringLiteral("txtSenha"));
    }
    QString nome = d.operador.trimmed().toUpper();
    // The till is looked up under the old name, as its lines carry that one. A blank new name also
    // means keeping the present one.
    if (nome.isEmpty() || temCaixa(c, nomeAtual))
        nome = nomeAtual; // the name of an operator with lines in the till cannot change
    // A change of case alone, such as "Ana" to "ANA", is not tested, since the operator's own row
    // could be found as the duplicate.
    if (nome.compare(nomeAtual, Qt::CaseInsensitive) != 0 && operadorExiste(c, nome))
        return falha(QStringLiteral("Já existe operador com este nome !"), 'I', QStringLiteral("txtNome"));

    // The old name travels as a separate parameter because the statement sets operador and selects
    // by it at once.
    Params p = {{QStringLiteral("operador"), nome},
                {QStringLiteral("acesso"), d.filialacesso.left(5)},
                {QStringLiteral("grupo"), operadores_detail::grupoGravado(d.grupo, false)},
                {QStringLiteral("ini"), d.horaInicio.toString(QStringLiteral("HH:mm:ss"))},
                {QStringLiteral("fim"), d.horaFim.toString(QStringLiteral("HH:mm:ss"))},
                {QStringLiteral("cargo"), d.cargo.trimmed()},
                {QStringLiteral("email"), d.email},
                {QStringLiteral("nasc"), operadores_detail::dataOuNulo(d.nascimento)},
                {QStringLiteral("atual"), nomeAtual}};
    QString sql = QStringLiteral("update senhas set operador = :operador, ");
    // The senha column and its parameter are added together, so the statement has no unbound name
    // and an untouched password stays out of the update.
    if (novaSenha) {
        sql += QStringLiteral("senha = :senha, ");
        p.emplace_back(QStringLiteral("senha"), acesso::hashSenha(senha));
    }
    sql += QStringLiteral("filialacesso = :acesso, grupo = :grupo, horainiciartrabalho = :ini, "
                          "horafinalizartrabalho = :fim, cargo = :cargo, email = :email, datanascimento = :nasc "
                          "where operador = :atual");
    // Renaming the operator and moving the blocks share one transaction; otherwise a failure
    // between them would leave the blocks under a name that no longer exists.
    return db::repetirSeConflito(c, [&]() -> Resultado {
        Transaction t(c);
        if (c.exec(sql, p) != 1)
            return falha(QStringLiteral("Operador não encontrado !"), 'E', QString());
        // The branch blocks follow the operator's new name.
        if (nome != nomeAtual)
            c.exec(QStringLiteral("update restricoesfiliais set operador = :novo where operador = :atual"),
                   {{QStringLiteral("novo"), nome}, {QStringLiteral("atual"), nomeAtual}});
        t.commit();
        return sucesso();
    });
}

// One line in caixa under this name is enough. alterarOperador uses it to hold the name and
// excluirOperador to refuse the deletion.
bool temCaixa(Connection& c, const QString& nome)
{
    return c.scalar(QStringLiteral("select count(*) from caixa where operador = :o"), {{QStringLiteral("o"), nome}})
               .toLongLong() > 0;
}

Resultado excluirOperador(Connection& c, const QString& nome)
{
    if (nome == QLatin1String("ZK"))
        return falha(QStringLiteral("Não é possível excluir o operador ZK. Ele pertence à administração do sistema !"),
                     'C', QString());
    if (temCaixa(c, nome))
        return falha(QStringLiteral("Não é possível excluir o operador agora. Ele tem caixa aberto !"), 'I', QString());
    // The number of deleted rows is not looked at, so a name without a row also ends in success.
    c.exec(QStringLiteral("delete from senhas where operador = :o"), {{QStringLiteral("o"), nome}});
    return sucesso();
}

// Writes the rights present in the map and leaves the other columns as they are. It opens no
// transaction of its own, so it can run inside the caller's, as criarAdministradorInicial does.
void gravarDireitos(Connection& c, const QString& operador, const QHash<QString, bool>& direitos)
{
    // With no column to set, the update would be an invalid statement.
    if (direitos.isEmpty())
        return;
    QStringList sets;
    Params p = {{QStringLiteral("operador"), operador}};
    int i = 0;
    for (auto it = direitos.constBegin(); it != direitos.constEnd(); ++it) {
        // Column names cannot be bound as parameters, so the key is exchanged for the listed
        // spelling. An unknown key throws before the statement runs, and none of the rights is
        // written.
        const auto coluna = acesso::colunaDireito(it.key());
        if (!coluna)
            throw std::invalid_argument("not a right column of senhas: " + it.key().toStdString());
        // Parameters are numbered in the order of the hash: the first right becomes :d0, the
        // second :d1, with "S" for true and "N" for false.
        const QString nomeParam = QStringLiteral("d%1").arg(i++);
        sets << QStringLiteral("`%1` = :%2").arg(*coluna, nomeParam);
        p.emplace_back(nomeParam, it.value() ? QStringLiteral("S") : QStringLiteral("N"));
    }
    c.exec(QStringLiteral("update senhas set ") + sets.join(QStringLiteral(", ")) +
               QStringLiteral(" where operador = :operador"),
           p);
}

// Built on the first call and kept for the life of the program, so a caller may hold on to the
// reference.
const std::vector<Padrao>& padroes()
{
    static const std::vector<Padrao> l = {
        {QStringLiteral("Vendedor"), QStringLiteral("9996"), QStringLiteral("Vendedor")},
        {QStringLiteral("Caixa"), QStringLiteral("9997"), QStringLiteral("Op. de Caixa")},
        {QStringLiteral("Gerente"), QStringLiteral("9998"), QStringLiteral("Gerente..")},
        {QStringLiteral("Administrador"), QStringLiteral("9999"), QStringLiteral("Administrator")},
    };
    return l;
}

// An empty text means that there is no objection. ZK is refused whatever the preset, ADMIN just
// for "Vendedor". aplicarPadrao does not ask this itself, so the caller has to ask before
// applying.
QString recusaPadrao(const QString& item, const QString& operador)
{
    if (operador == QLatin1String("ZK"))
        return QStringLiteral("Não é possível alterar o operador ZK. Ele pertence à administração do sistema !");
    if (operador == QLatin1String("ADMIN") && item == QLatin1String("Vendedor"))
        return QStringLiteral("Não é possível alterar o operador ADMIN. Ele pertence à administração do sistema !");
    return QString();
}

// Replaces the operator's row by a copy of the preset, keeping name, ip and password. The row gets
// a new codigo, which is returned, so a codigo read earlier is no longer valid. An unknown
// operator or preset gives an empty result and changes nothing.
std::optional<qint64> aplicarPadrao(Connection& c, const QString& operador, const QString& codigoPadrao)
{
    QStringList destino = operadores_detail::colunasCopiadasDoPadrao();
    destino << acesso::colunasDireitos();
    QStringList origem;
    // Source and target lists are matched by position, so a fixed value has to stand in its
    // column's place: targets `grupo`, `emitirnfe` are filled from `grupo`, 'N'.
    for (const QString& col : destino)
        origem << (col == QLatin1String("emitirnfe") ? QStringLiteral("'N'") : QStringLiteral("`%1`").arg(col));
    QStringList destinoSql;
    for (const QString& col : destino)
        destinoSql << QStringLiteral("`%1`").arg(col);

    return db::repetirSeConflito(c, [&]() -> std::optional<qint64> {
        Transaction t(c);
        // The row stays locked until the commit, so a password change cannot slip in between this
        // read and the insert that puts the password back.
        const DataSet atual =
            c.select(QStringLiteral("select codigo, senha, ip from senhas where operador = :o for update"),
                     {{QStringLiteral("o"), operador}});
        if (atual.isEmpty())
            return std::nullopt;
        // Has to come before the delete: with no preset row the insert below would add nothing,
        // and the operator would be lost.
        if (c.scalar(QStringLiteral("select count(*) from senhasdefault where codigodefault = :p"),
                     {{QStringLiteral("p"), codigoPadrao}})
                .toLongLong() == 0)
            return std::nullopt;
        // The old row goes first, so the table does not hold two rows for the same operator. Its
        // password and ip live on in atual.
        c.exec(QStringLiteral("delete from senhas where codigo = :c"),
               {{QStringLiteral("c"), atual.field(0, "codigo").asInteger()}});
        c.exec(
            QStringLiteral("insert into senhas (operador, ip, senha, codigodefault, %1) "
                           "select :operador, :ip, :senha, '0', %2 from senhasdefault where codigodefault = :p limit 1")
                .arg(destinoSql.join(QStringLiteral(", ")), origem.join(QStringLiteral(", "))),
            {{QStringLiteral("operador"), operador},
             {QStringLiteral("ip"), atual.field(0, "ip").asString()},
             {QStringLiteral("senha"), atual.field(0, "senha").asString()},
             {QStringLiteral("p"), codigoPadrao}});
        // Read right after the insert, before another statement can change the connection's last
        // id.
        const qint64 codigo = qint64(c.lastInsertId());
        t.commit();
        return codigo;
    });
}

// The seller code is cut to three characters, the length of the '001' that the first administrator
// gets.
void associarVendedor(Connection& c, const QString& operador, const QString& codigoVendedor)
{
    c.exec(QStringLiteral("update senhas set codigovendedor = :v where operador = :o"),
           {{QStringLiteral("v"), codigoVendedor.left(3)}, {QStringLiteral("o"), operador}});
}

// False when the update touched no row, as for an unknown operator.
bool gravarBiometria(Connection& c, const QString& operador, const QString& modelo)
{
    return c.exec(QStringLiteral("update senhas set biometria = :b where operador = :o"),
                  {{QStringLiteral("b"), modelo}, {QStringLiteral("o"), operador}}) > 0;
}

// Gives the stored template when the fingerprint login is switched on and a finger is enrolled. A
// template with ativabiometria other than "S" counts as none, so switching the login off need not
// erase it.
std::optional<QString> digitalAtiva(Connection& conexao, const QString& operador)
{
    const DataSet d = conexao.select(
        QStringLiteral("select ativabiometria, biometria from senhas where operador = :o limit 1"),
        {{QStringLiteral("o"), operador}});
    if (d.isEmpty() || d.field(0, QStringLiteral("ativabiometria")).asString() != QLatin1String("S"))
        return std::nullopt;
    const QString modelo = d.field(0, QStringLiteral("biometria")).asString();
    if (modelo.isEmpty())
        return std::nullopt;
    return modelo;
}

// Works on an empty senhas table: once an operator exists it returns false and changes nothing, so
// it can be called again. An empty password is refused before the database is touched.
bool criarAdministradorInicial(Connection& c, const QString& filial, const QString& senha)
{
    if (senha.isEmpty())
        return false;
    return db::repetirSeConflito(c, [&]() -> bool {
        Transaction t(c);
        if (c.scalar(QStringLiteral("select count(*) from senhas")).toLongLong() > 0)
            return false;
        c.exec(QStringLiteral("insert into senhas (operador, senha, grupo, filialacesso, codigofilial) "
                              "values ('ADMIN', :senha, 'Todos', 'Todas', :filial)"),
               {{QStringLiteral("senha"), acesso::hashSenha(senha)}, {QStringLiteral("filial"), filial}});
        // Every right; the fingerprint login stays off: it is a way of identifying the operator, not a right,
        // and needs a reader and an enrolled finger that a new database does not have.
        QHash<QString, bool> todos;
        for (const QString& col : acesso::colunasDireitos())
            todos.insert(col, col != QLatin1String("ativabiometria"));
        // Runs inside the transaction opened above, so the administrator does not appear without
        // the rights if a later step fails.
        gravarDireitos(c, QStringLiteral("ADMIN"), todos);
        // A new shop sells at once: the administrator is also its first seller, as the counter sale and the
        // cash desk ask for one.
        c.exec(QStringLiteral(
                   "insert ignore into vendedores (codigofilial, codigo, nome) values (:filial, '001', 'ADMIN')"),
               {{QStringLiteral("filial"), filial}});
        // The insert passes over a seller 001 that already exists, and ADMIN is linked to that
        // code in either case.
        associarVendedor(c, QStringLiteral("ADMIN"), QStringLiteral("001"));
        t.commit();
        return true;
    });
}

// An unset variable gives an empty text, which criarAdministradorInicial answers with false, so no
// administrator is created without a password.
QString senhaAdministradorDoAmbiente()
{
    return qEnvironmentVariable("TOLV_ADMIN_SENHA");
}

} // namespace acesso
