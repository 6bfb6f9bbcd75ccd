// The customer record's postings and computations without a window: the rows of an insert and of a
// change with their audit rows, a change of a customer deleted meanwhile, the photo, the income and
// contract derivations, and the searches of the list with hostile text.

#include "Fixture.h"
#include "core/ConsultasFiscais.h"
#include "core/access/Access.h"
#include "customers/Cadastro.h"
#include "customers/Pesquisa.h"

#include <QBuffer>
#include <QImage>

using namespace clientes;
using namespace clientes_teste;

namespace {

// The branch, operator and day that the calls under test write into their rows. The day is fixed,
// so rows dated by the session can be compared as text, while columns dated by the server are
// compared with current_date.
Sessao sessao()
{
    Sessao s;
    s.filial = QStringLiteral("00001");
    s.operador = QStringLiteral("ANA");
    s.data = QDate(2026, 12, 14);
    return s;
}

// Encodes a plain picture ten pixels high in memory. A different colour and width give different
// bytes, so a test can tell which of two photos was read back.
QByteArray jpeg(QColor cor, int largura)
{
    QImage img(largura, 10, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return b;
}

// Adds nothing to the shared fixture; it only gives these tests a group name of their own.
class Cadastro : public ClientesTeste {};

// Covers what an insert writes by itself next to the given values, and which inserts and changes
// are refused before anything is stored.
TEST_F(Cadastro, InsercaoGravaAsColunasDoCadastroEASenhaBloqueada)
{
    // Branch and operator are not among the values: they come from the session. The birth date is
    // the earliest one the test uses and must come back as given, not as null.
    const qint64 cod = inserirCliente(c, sessao(),
                                      {{"nome", "JOAO DA SILVA"},
                                       {"cpf", "52998224725"},
                                       {"situacao", "LIBERADO"},
                                       {"restritiva", "N"},
                                       {"nascimento", QDate(1899, 12, 30)},
                                       {"credito", QVariant::fromValue(Currency::fromUnits(450))},
                                       {"tempotrabalho", 15},
                                       {"codarea", "0001"}});
    EXPECT_GT(cod, 0);
    // The whole row is compared as one text. The double blank before ANA is the empty area, which
    // codarea does not fill; the 1 is the comparison of datacadastro with the server's date;
    // debito and saldo were not given and read as zero.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, codigofilial, nome, cpf, situacao, restritiva, nascimento, "
                                    "credito, tempotrabalho, codarea, area, operador, datacadastro = current_date, "
                                    "debito, saldo from clientes")),
              QStringList{QStringLiteral("%1 00001 JOAO DA SILVA 52998224725 LIBERADO N 1899-12-30 450.00 15 0001  ANA "
                                         "1 0.0000 0.00")
                              .arg(cod)});
    // Site access starts locked: an Argon2id string of a password nobody knows, never the CPF's digest.
    const QString senha = s(QStringLiteral("select senha from clientes"));
    // The prefix is the one that encoded Argon2id hashes carry, so the column holds a hash and no
    // readable password.
    EXPECT_TRUE(senha.startsWith(QStringLiteral("$argon2id$"))) << senha.toStdString();
    // The text tried is the first six digits of the CPF inserted above, which must not open the
    // account.
    EXPECT_FALSE(acesso::confereSenha(senha, QStringLiteral("529982")));
    // Only the record's columns reach SQL.
    EXPECT_THROW(inserirCliente(c, sessao(), {{"debito", 10}}), std::invalid_argument);
    // A customer without a name is stored by no road, new or changed.
    EXPECT_THROW(inserirCliente(c, sessao(), {{"nome", "   "}, {"cpf", "12345678909"}}), ClienteSemNome);
    // Leaving the name out altogether is refused just like a name of blanks.
    EXPECT_THROW(inserirCliente(c, sessao(), {{"cpf", "12345678909"}}), ClienteSemNome);
    // A change has the same rule as an insert: an empty name does not mean "keep the old one".
    EXPECT_THROW(alterarCliente(c, sessao(), cod, {{"nome", ""}, {"cpf", "52998224725"}}), ClienteSemNome);
    // One row with its first name proves that none of the refused calls left anything behind.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, nome from clientes")),
              QStringList{QStringLiteral("%1 JOAO DA SILVA").arg(cod)});
}

// Runs a series of changes on one customer and compares the audit rows each leaves. The cases
// build on each other: every one starts from the values the previous one stored, so their order
// matters.
TEST_F(Cadastro, AlteracaoGravaAuditoriaDeIdentidadeESituacaoNaMesmaTransacao)
{
    const qint64 cod =
        cliente({{"codigofilial", "00001"}, {"nome", "MARIA"}, {"cpf", "52998224725"}, {"situacao", "LIBERADO"}});
    // The values of one change and the audit rows expected from it, each row as its columns joined
    // by bars.
    struct Caso {
        Params valores;
        QStringList auditoria;
    };
    // An audit row carries the name from before the change: the last case renames MARIA to MARIA
    // JOSE, yet both of its rows say MARIA. The CPF there equals the one stored by the second
    // case, so the name alone causes the identity row.
    const std::vector<Caso> casos = {
        // Every other field changed, same name and CPF: no row.
        {{{"nome", "MARIA"}, {"cpf", "52998224725"}, {"situacao", "LIBERADO"}, {"bairro", "CENTRO"}}, {}},
        // The CPF alone: the identity row with the old name.
        {{{"nome", "MARIA"}, {"cpf", "11144477735"}, {"situacao", "LIBERADO"}},
         {QStringLiteral("Clientes|Alteração de cadastrado:'MARIA'|MARIA|ANA|ANA|")}},
        // Name and situation: two rows.
        {{{"nome", "MARIA JOSE"},
          {"cpf", "11144477735"},
          {"situacao", "BLOQUEADO"},
          {"codarea", "0002"},
          {"area", "0002"}},
         {QStringLiteral("Clientes|Alteração de cadastrado:'MARIA'|MARIA|ANA|ANA|"),
          QStringLiteral("Clientes|Alteração da situação do cliente|MARIA|ANA|ANA|Nova situação : BLOQUEADO\r\n.. "
                         "Anterior :LIBERADO")}},
    };
    for (const Caso& caso : casos) {
        // Drops the rows of the previous case, so the comparison below sees this change only.
        c.exec(QStringLiteral("delete from auditoria"));
        alterarCliente(c, sessao(), cod, caso.valores);
        QStringList aud;
        // Ordered by id, that is, as written: the identity row is expected before the situation
        // row.
        const DataSet d = c.select(QStringLiteral("select tabela, acao, local, usuario, usuariosolicitante, "
                                                  "observacao, documento from auditoria order by id"));
        for (int i = 0; i < d.recordCount(); ++i) {
            // The document column ties the audit row to the customer by code, which still finds
            // them after a change of name.
            EXPECT_EQ(d.field(i, QStringLiteral("documento")).asInteger(), cod);
            aud << QStringList{d.field(i, "tabela").asString(),
                               d.field(i, "acao").asString(),
                               d.field(i, "local").asString(),
                               d.field(i, "usuario").asString(),
                               d.field(i, "usuariosolicitante").asString(),
                               d.field(i, "observacao").asString()}
                       .join(u'|');
        }
        EXPECT_EQ(aud, caso.auditoria);
    }
    // The state after all three cases. The operator of the change comes from the session, and the
    // final 1 says that data holds the server's day.
    EXPECT_EQ(linhas(QStringLiteral("select nome, cpf, situacao, codarea, area, operadoralteracao, data = current_date "
                                    "from clientes")),
              QStringList{QStringLiteral("MARIA JOSE 11144477735 BLOQUEADO 0002 0002 ANA 1")});
}

// Someone else may delete the customer while the record is open. The change must then fail as a
// whole instead of updating no row in silence.
TEST_F(Cadastro, AlteracaoDeClienteExcluidoEhErroENadaFicaGravado)
{
    const qint64 cod = cliente({{"nome", "PEDRO"}, {"situacao", "LIBERADO"}});
    // Deletes behind the back of the code under test, leaving cod pointing at no row.
    c.exec(QStringLiteral("delete from clientes"));
    EXPECT_THROW(alterarCliente(c, sessao(), cod, {{"nome", "PEDRO II"}, {"situacao", "BLOQUEADO"}}),
                 ClienteInexistente);
    // Both the name and the situation differ, which for an existing customer would give two audit
    // rows; here there must be none.
    EXPECT_EQ(s(QStringLiteral("select count(*) from auditoria")), QStringLiteral("0"));
    // A change that writes the same values still matches its row: no error.
    const qint64 outro = cliente({{"nome", "PAULO"}, {"situacao", "LIBERADO"}});
    EXPECT_NO_THROW(alterarCliente(c, sessao(), outro, {{"nome", "PAULO"}, {"situacao", "LIBERADO"}}));
}

// A customer has one photo at most: the second save replaces the first.
TEST_F(Cadastro, FotoGravadaSubstituidaELida)
{
    const qint64 cod = cliente({{"nome", "ANA"}});
    const QByteArray azul = jpeg(Qt::blue, 30), verde = jpeg(Qt::green, 40);
    // No photo yet is an empty array, not an error.
    EXPECT_TRUE(lerFoto(c, cod).isEmpty());
    gravarFoto(c, QStringLiteral("00001"), cod, azul);
    EXPECT_EQ(lerFoto(c, cod), azul);
    // Saved from another branch on purpose: the picture is replaced, but the single row keeps the
    // branch of the first save, as the last check shows.
    gravarFoto(c, QStringLiteral("00002"), cod, verde);
    EXPECT_EQ(lerFoto(c, cod), verde);
    EXPECT_EQ(linhas(QStringLiteral("select codcli, codigofilial from clientesfoto")),
              QStringList{QStringLiteral("%1 00001").arg(cod)});
}

// A fresh database: the default situation of a new customer and the official catalogue of states and
// municipalities with their IBGE codes.
TEST_F(Cadastro, BancoNovoTemSituacaoLiberadoECatalogoDeMunicipios)
{
    EXPECT_EQ(linhas(QStringLiteral("select restritiva from situacaocli where descricao='LIBERADO'")),
              QStringList{QStringLiteral("N")});
    EXPECT_EQ(s(QStringLiteral("select count(*) from estados")), QStringLiteral("27"));
    EXPECT_EQ(s(QStringLiteral("select count(*) from tab_municipios")), QStringLiteral("5570"));
    // "M" asks for a municipality's code by name and state; the accented, mixed case name must be
    // found as typed.
    EXPECT_EQ(RetornaCodigoMunicipio(QStringLiteral("M"), QStringLiteral("São Paulo"), QStringLiteral("SP")),
              QStringLiteral("3550308"));
    // "E" asks for the state's own code; the municipality name plays no part and is left empty.
    EXPECT_EQ(RetornaCodigoMunicipio(QStringLiteral("E"), QString(), QStringLiteral("PE")), QStringLiteral("26"));
    // Counts through the join, so it also proves that iduf refers to the id of estados and that
    // the municipalities hang on the right state.
    EXPECT_EQ(s(QStringLiteral("select count(*) from tab_municipios m join estados e on e.id = m.iduf "
                               "where e.uf = 'PE'")),
              QStringLiteral("185"));
}

TEST(CalculaRendaTeste, NumerosDaRegraDoLimite)
{
    // The first two incomes add up to 1000 + 500 = 1500. The last argument is a percentage: 30
    // percent of 1500 gives a limit of 450, which replaces the typed 99 because the flag is true.
    const Renda r = CalculaRenda(Currency::fromUnits(1000), Currency::fromUnits(500), Currency(),
                                 Currency::fromUnits(99), true, Currency::fromUnits(30));
    EXPECT_EQ(r.comprovada, Currency::fromUnits(1500));
    EXPECT_EQ(r.total, Currency::fromUnits(1500));
    EXPECT_EQ(r.credito, Currency::fromUnits(450));
    // Without the automatic limit the typed one stays.
    EXPECT_EQ(CalculaRenda(Currency::fromUnits(1000), Currency(), Currency::fromUnits(200), Currency::fromUnits(99),
                           false, Currency::fromUnits(30))
                  .credito,
              Currency::fromUnits(99));
    // 300 / 1200, written as text with four decimals and a point.
    EXPECT_EQ(fatorSalario(Currency::fromUnits(300), Currency::fromUnits(1200)), QStringLiteral("0.2500"));
    // A zero salary has no factor: the result is empty, so callers must check it before use.
    EXPECT_EQ(fatorSalario(Currency::fromUnits(300), Currency()), std::nullopt);
    // The multiplier is read from the start of the option's text, before the dash: 1.5 x 1000 =
    // 1500. The next case has a two digit number and an extra blank before the dash.
    EXPECT_EQ(rendaAvalista(QStringLiteral("1.5 - Salários"), Currency::fromUnits(1000)), Currency::fromUnits(1500));
    EXPECT_EQ(rendaAvalista(QStringLiteral("10  - Salários"), Currency::fromUnits(1000)), Currency::fromUnits(10000));
}

// Three customers whose names all begin with ANA, differing in branch, in the active flag and in
// the columns the other search modes look at. Several values hold a quote or a percent sign, which
// would break or widen a query put together from raw text.
class Busca : public ClientesTeste {
protected:
    void SetUp() override
    {
        ClientesTeste::SetUp();
        cliente({{"codigofilial", "00001"},
                 {"nome", "ANA O'NEIL"},
                 {"cpf", "52998224725"},
                 {"pai", "JOSE"},
                 {"apelido", "ANINHA"},
                 {"ativo", "S"}});
        cliente({{"codigofilial", "00002"},
                 {"nome", "ANA 100% PAZ"},
                 {"cnpj", "11222333000181"},
                 {"mae", "RITA"},
                 {"conjuge", "ZECA"},
                 {"ativo", "S"}});
        // The deactivated one. Its name has no blank after ANA, which is what tells a search for
        // "ANA " from one for "ANA".
        cliente({{"codigofilial", "00001"}, {"nome", "ANABELA"}, {"avalista", "O'HARA"}, {"ativo", "N"}});
    }
    // Runs one search and returns the names in the order found. A text for which procurar makes no
    // query gives the marker "(sem consulta)", so it cannot be mistaken for a query that found
    // nobody, which gives an empty list.
    QStringList nomes(ModoPesquisa modo, const QString& texto, bool filial = false, bool desativados = false)
    {
        Pesquisa p;
        p.modo = modo;
        p.texto = texto;
        p.apenasFilial = filial;
        // Code and name together, as a branch list shows them; the filter must still match
        // customers stored under 00001.
        p.filial = QStringLiteral("00001 LOJA");
        p.verDesativados = desativados;
        const auto d = procurar(c, p);
        if (!d)
            return {QStringLiteral("(sem consulta)")};
        QStringList l;
        for (int i = 0; i < d->recordCount(); ++i)
            l << d->field(i, QStringLiteral("nome")).asString();
        return l;
    }
};

// A table of searches over the same three customers; nothing is written, so the cases do not
// depend on their order.
TEST_F(Busca, ModosComTextoHostil)
{
    // The code is given by the database, so it is looked up here instead of being assumed.
    const qint64 ana = c.scalar(QStringLiteral("select codigo from clientes where nome like 'ANA O%'")).toLongLong();
    struct Caso {
        ModoPesquisa modo;
        QString texto;
        bool filial, desativados;
        QStringList esperado;
    };
    // Expected names are in alphabetical order, not in order of insertion. The first three cases
    // show the two switches: ANA finds the two active customers, showing deactivated ones adds
    // ANABELA, and keeping to the branch then drops ANA 100% PAZ.
    const std::vector<Caso> casos = {
        {ModoPesquisa::Nome, "ANA", false, false, {"ANA 100% PAZ", "ANA O'NEIL"}},
        {ModoPesquisa::Nome, "ANA", false, true, {"ANA 100% PAZ", "ANA O'NEIL", "ANABELA"}},
        {ModoPesquisa::Nome, "ANA", true, true, {"ANA O'NEIL", "ANABELA"}},
        // A trailing blank is kept before the wildcard.
        {ModoPesquisa::Nome, "ANA ", false, true, {"ANA 100% PAZ", "ANA O'NEIL"}},
        {ModoPesquisa::Nome, "ANA O'", false, false, {"ANA O'NEIL"}},
        // Typed wildcards are plain characters.
        {ModoPesquisa::Nome, "ANA 100%", false, false, {"ANA 100% PAZ"}},
        {ModoPesquisa::Nome, "%", false, true, {}},
        {ModoPesquisa::Nome, "_NA", false, true, {}},
        {ModoPesquisa::Nome, "' or 1=1 -- ", false, true, {}},
        {ModoPesquisa::Nome, "   ", false, true, {"(sem consulta)"}},
        {ModoPesquisa::Codigo, QString::number(ana), false, false, {"ANA O'NEIL"}},
        {ModoPesquisa::Codigo, "1 or 1=1", false, false, {}},
        {ModoPesquisa::Cpf, "52998224725 ", false, false, {"ANA O'NEIL"}},
        {ModoPesquisa::Cnpj, "11222333000181", false, false, {"ANA 100% PAZ"}},
        {ModoPesquisa::Pai, "JO", false, false, {"ANA O'NEIL"}},
        {ModoPesquisa::Mae, "RI", false, false, {"ANA 100% PAZ"}},
        {ModoPesquisa::Conjuge, "ZE", false, false, {"ANA 100% PAZ"}},
        // Modes other than the name list deactivated customers too.
        {ModoPesquisa::Avalista, "O'H", false, false, {"ANABELA"}},
        {ModoPesquisa::Apelido, "ANI", false, false, {"ANA O'NEIL"}},
    };
    // All cases share this one check, so the mode's number and the text are printed to show which
    // one failed.
    for (const Caso& k : casos)
        EXPECT_EQ(nomes(k.modo, k.texto, k.filial, k.desativados), k.esperado)
            << int(k.modo) << " '" << k.texto.toStdString() << "'";
}

TEST_F(Busca, PreCargaEConsultasUmaVezPorDia)
{
    const qint64 ana = c.scalar(QStringLiteral("select codigo from clientes where nome like 'ANA O%'")).toLongLong();
    // Three names begin with ANA, but the last field limits the rows to 1.
    EXPECT_EQ(preCarregar(c, {PreCarga::Nome, QStringLiteral("ANA"), 1}).recordCount(), 1);
    EXPECT_EQ(preCarregar(c, {PreCarga::Codigo, QString::number(ana), 10}).field(0, "nome").asString(),
              QStringLiteral("ANA O'NEIL"));
    // A copy that the test can move to the next day; it hides the fixture's helper of the same
    // name in the rest of this test.
    Sessao s = sessao();
    // The list of earlier consultations is read anew for each call, so the second call is handed a
    // list taken after the first one was recorded. True means a row was written.
    EXPECT_TRUE(registrarConsulta(c, s, ana, QStringLiteral("LOJA CENTRO"), QStringLiteral("52998224725"),
                                  consultas(c, ana, QStringLiteral("52998224725"))));
    // Same customer on the same session day: nothing is written.
    EXPECT_FALSE(registrarConsulta(c, s, ana, QStringLiteral("LOJA CENTRO"), QStringLiteral("52998224725"),
                                   consultas(c, ana, QStringLiteral("52998224725"))));
    // The day is the session's, not the server's, so moving it is enough to allow a new row.
    s.data = s.data.addDays(1);
    EXPECT_TRUE(registrarConsulta(c, s, ana, QStringLiteral("LOJA CENTRO"), QStringLiteral("52998224725"),
                                  consultas(c, ana, QStringLiteral("52998224725"))));
    // Three calls but two rows, one for each day; the refused call left no trace.
    EXPECT_EQ(linhas(QStringLiteral("select codigo, data, operador, codigofilial, filial, cpfcnpj from "
                                    "consultaclientes order by inc")),
              (QStringList{QStringLiteral("%1 2026-12-14 ANA 00001 LOJA CENTRO 52998224725").arg(ana),
                           QStringLiteral("%1 2026-12-15 ANA 00001 LOJA CENTRO 52998224725").arg(ana)}));
    // Six months from 10 January end on 10 July. That day is still valid, as the next check shows;
    // the record expires on the 11th.
    EXPECT_TRUE(cadastroVencido(QDate(2026, 1, 10), 6, QDate(2026, 7, 11)));
    EXPECT_FALSE(cadastroVencido(QDate(2026, 1, 10), 6, QDate(2026, 7, 10)));
}

} // namespace
