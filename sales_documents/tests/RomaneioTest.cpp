// Delivery manifests and the carrier register without windows: a manifest numbered by its own insert,
// a document added once (also by two workstations at the same moment), the customer's address taken as
// the delivery data, the closing's rows, the document list's toggle, the listing's rows; carriers and
// vehicles, the plate, the tax-number checks and the addresses handed to the desktop.

#include "sales_documents/Entrega.h"
#include "sales_documents/ListasEntrega.h"
#include "sales_documents/Romaneio.h"
#include "sales_documents/Transportadoras.h"
#include "sales_documents/tests/DocumentosTeste.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace romaneio_test {

using documentos_teste::DocumentosBase;
using namespace documentos;

// Fixture for the same operations called directly on the connection c, with the session given as
// an argument and no window or global involved. The helpers insert a sale and create a manifest;
// the tests then check the returned code and the rows left in the tables.
class RomaneioTest : public DocumentosBase {
protected:
    void SetUp() override
    {
        // Customer 7 comes from the base set-up, so that has to run before the update below, which
        // completes the address that documents without one will take.
        DocumentosBase::SetUp();
        testkit::clearTables({"contromaneio", "romaneio", "transportadoras", "veiculos"});
        c.exec(QStringLiteral("update clientes set numero='12', cidade='RECIFE', cep='50000000', bairro='CENTRO' "
                              "where Codigo=7"));
    }
    // A sale document of customer 7 with A1 x 2 (travelling) and B2 x 1 (not travelling).
    void documento(int n, const char* endereco = "", const char* tabela = "venda")
    {
        // Document and items are flagged apart: contdocs starts with 'N', while A1 carries 'S' and
        // B2 'N'.
        c.exec(QStringLiteral("insert into contdocs (documento, data, codigofilial, nome, codigocliente, "
                              "enderecoentrega, romaneio, entregaconcluida) values (:d, current_date, '00001', 'MARIA', "
                              "7, :e, 'N', 'N')"),
               {{"d", n}, {"e", QString::fromLatin1(endereco)}});
        // The table name is put into the text because a bound parameter can only stand for a
        // value. Passing "vendaarquivo" stores the items as an archived sale.
        c.exec(QStringLiteral("insert into %1 (documento, data, codigofilial, codigo, produto, quantidade, custo, "
                              "nrcontrole, cancelado, unidade, romaneio, embalagem, total) values (:d, current_date, "
                              "'00001', 'A1', 'PRODUTO A1', 2, 5, 1, 'N', 'UN', 'S', 1, 40), (:d, current_date, '00001', "
                              "'B2', 'PRODUTO B2', 1, 5, 2, 'N', 'UN', 'N', 1, 20)")
                   .arg(QLatin1String(tabela)),
               {{"d", n}});
    }
    qint64 novo(const QString& ip = documentos_teste::kIp)
    {
        // Works on a copy of the session, so a test can act as a second workstation while
        // everything else stays the same.
        Sessao s = sessao();
        s.estacao = ip;
        return criarRomaneio(c, s, {QStringLiteral("TRANSLOG"), QStringLiteral("BAU"), QStringLiteral("ABC1234"), 30,
                                    QStringLiteral("manhã")});
    }
};

TEST_F(RomaneioTest, NumeroDaPropriaInsercaoEUltimoDaEstacao)
{
    // A station that has created no manifest gets 0, not an error.
    EXPECT_EQ(ultimoRomaneioDaEstacao(c, documentos_teste::kIp), 0);
    const qint64 a = novo();
    const qint64 b = novo(QStringLiteral("10.0.0.9"));
    EXPECT_EQ(b, a + 1);
    // The other station's manifest is newer, yet this station still gets its own: the last one is
    // looked up by station.
    EXPECT_EQ(ultimoRomaneioDaEstacao(c, documentos_teste::kIp), a);
    EXPECT_EQ(linhas("select ip, codigofilial, operador, transportadora, veiculo, placa, distanciakm, observacao, "
                     "finalizado, data=current_date from contromaneio where inc=%1",
                     a),
              QStringList{"10.0.0.7 00001 ANA TRANSLOG BAU ABC1234 30.00 manhã N 1"});
}

TEST_F(RomaneioTest, ConferenciaEInclusaoDeDocumentos)
{
    const qint64 n = novo();
    documento(10);
    documento(11, "RUA NOVA");
    // This document is already delivered and has no items, so the check must refuse it by its own
    // state.
    c.exec(QStringLiteral("insert into contdocs (documento, data, codigofilial, entregaconcluida) values (12, "
                          "current_date, '00001', 'S')"));
    EXPECT_EQ(conferirDocumentoRomaneio(c, 99), InclusaoRomaneio::NaoEncontrado);
    EXPECT_EQ(conferirDocumentoRomaneio(c, 12), InclusaoRomaneio::EntregaFinalizada);
    // Without a delivery address the customer's is taken (the state is not), today as the delivery day.
    EXPECT_EQ(conferirDocumentoRomaneio(c, 10), InclusaoRomaneio::Incluido);
    // The check is not read-only: it has written receiver, address and delivery date to the
    // document.
    EXPECT_EQ(linhas("select responsavelreceber, enderecoentrega, numeroentrega, cidadeentrega, cepentrega, "
                     "bairroentrega, dataentrega=current_date from contdocs where documento=10"),
              QStringList{"MARIA RUA A 12 RECIFE 50000000 CENTRO 1"});
    EXPECT_EQ(conferirDocumentoRomaneio(c, 11), InclusaoRomaneio::Incluido);
    // An address already on the document is kept and not replaced by the customer's.
    EXPECT_EQ(linhas("select enderecoentrega from contdocs where documento=11"), QStringList{"RUA NOVA"});

    EXPECT_EQ(incluirNoRomaneio(c, n, 10), InclusaoRomaneio::Incluido);
    EXPECT_EQ(incluirNoRomaneio(c, n, 99), InclusaoRomaneio::NaoEncontrado);
    // The new row starts with ordem 0, as no sequence has been given. qtditens is 1 because it
    // counts travelling lines and not units: A1 is one line of 2 units, and B2 does not travel.
    // The refused 99 left no row.
    EXPECT_EQ(linhas("select numeroromaneio=%1, documento, ordem, cliente, responsavelreceber, qtditens, endereco, "
                     "numero, cidade from romaneio",
                     n),
              QStringList{"1 10 0 MARIA MARIA 1 RUA A 12 RECIFE"});
    EXPECT_EQ(linhas("select romaneio from contdocs where documento=10"), QStringList{"S"});
    // On any manifest, open or closed: refused.
    const qint64 outro = novo();
    EXPECT_EQ(conferirDocumentoRomaneio(c, 10), InclusaoRomaneio::JaIncluido);
    // The inclusion refuses the document by itself, without relying on the check having been
    // called before.
    EXPECT_EQ(incluirNoRomaneio(c, outro, 10), InclusaoRomaneio::JaIncluido);
    EXPECT_EQ(linhas("select count(*) from romaneio"), QStringList{"1"});
    EXPECT_EQ(documentoJaIncluido(), QStringLiteral("Documento já incluído ou romaneio já finalizado deste documento !"));

    // Taken off: the document's mark goes back, its items' flags stay.
    const qint64 inc = c.scalar(QStringLiteral("select inc from romaneio")).toLongLong();
    excluirDoRomaneio(c, inc, 10);
    EXPECT_EQ(linhas("select romaneio from contdocs where documento=10"), QStringList{"N"});
    EXPECT_EQ(linhas("select count(*) from romaneio"), QStringList{"0"});
    EXPECT_EQ(linhas("select romaneio from venda where documento=10 order by nrcontrole"), (QStringList{"S", "N"}));
}

// Two workstations confirm the same document on their manifests at the same moment: it stands on one.
TEST_F(RomaneioTest, DuasEstacoesIncluemOMesmoDocumento)
{
    documento(20);
    // Both manifests are created before the threads start, so the threads compete over nothing but
    // the inclusion.
    const qint64 a = novo();
    const qint64 b = novo(QStringLiteral("10.0.0.9"));
    std::atomic<int> incluidos{0}, recusados{0};
    std::atomic<int> prontos{0};
    // Each thread plays one workstation and has its own connection, so the two inclusions really
    // run side by side in the database.
    const auto estacao = [&](qint64 numero) {
        Connection k;
        k.setSettings(testkit::databaseSettings());
        // A first query makes the connection ready before the waiting point; otherwise the time
        // taken to connect could separate the two inclusions.
        k.exec(QStringLiteral("select 1"));
        ++prontos;
        // Both threads wait here until the other is ready and then go on together, which makes an
        // overlap likely.
        while (prontos.load() < 2)
            std::this_thread::yield();
        // The result decides which counter rises; anything other than Incluido counts as refused.
        const InclusaoRomaneio r = incluirNoRomaneio(k, numero, 20);
        (r == InclusaoRomaneio::Incluido ? incluidos : recusados)++;
    };
    std::thread t1(estacao, a), t2(estacao, b);
    t1.join();
    t2.join();
    EXPECT_EQ(incluidos.load(), 1);
    EXPECT_EQ(recusados.load(), 1);
    // Besides the returned codes, the table itself must hold a single row, whichever station won.
    EXPECT_EQ(linhas("select count(*) from romaneio where documento=20"), QStringList{"1"});
}

TEST_F(RomaneioTest, EncerramentoEntregaTodosOsDocumentos)
{
    const qint64 n = novo();
    documento(30);
    documento(31);
    // Each document is put on the manifest and then all its items are sent to the depot. This
    // gives the pending quantities that the closing has to bring back to zero.
    for (int d : {30, 31}) {
        ASSERT_EQ(incluirNoRomaneio(c, n, d), InclusaoRomaneio::Incluido);
        LinhaEntrega l;
        l.documento = d;
        l.filialDocumento = QStringLiteral("00001");
        l.cliente = QStringLiteral("MARIA");
        l.codigoCliente = 7;
        l.todos = true;
        ASSERT_EQ(marcarEntrega(c, sessao(), l), ResultadoEntrega::Feito);
    }
    int pausas = 0;
    // The documents are passed in reverse order, and the callback runs once for each of them, so
    // two calls are expected.
    EXPECT_TRUE(encerrarRomaneio(c, sessao(), n, {31, 30}, [&] { ++pausas; }));
    EXPECT_EQ(pausas, 2);
    EXPECT_EQ(linhas("select finalizado, dataencerramento=current_date, operadorencerramento from contromaneio "
                     "where inc=%1",
                     n),
              QStringList{"S 1 ANA"});
    // Both documents delivered, B2 (not travelling) too; each line delivered once, counters back to zero.
    EXPECT_EQ(linhas("select documento, entregaconcluida, dataentregaconcluida=current_date from contdocs order by "
                     "documento"),
              (QStringList{"30 S 1", "31 S 1"}));
    // A delivery is written as an extra row with a negative quantity and does not erase the
    // pending one: A1 x 2 gives -2.00. B2 is delivered as well, though it was not flagged as
    // travelling.
    EXPECT_EQ(linhas("select documento, codigo, quantidade from itensaentregar where quantidade<0 order by documento, "
                     "codigo"),
              (QStringList{"30 A1 -2.00", "30 B2 -1.00", "31 A1 -2.00", "31 B2 -1.00"}));
    // Nothing is left pending on the depot rows, and the next check finds the products' own
    // counters at zero too.
    EXPECT_EQ(linhas("select sum(quantidadeaentregar) from itensaentregar"), QStringList{"0.00"});
    EXPECT_EQ(linhas("select codigo, qtdaentregar from produtos order by codigo"), (QStringList{"A1 0.00", "B2 0.00"}));
    // Closed once: again, nothing written.
    EXPECT_FALSE(encerrarRomaneio(c, sessao(), n, {30, 31}));
    // Still four rows, two documents by two items: the refused second closing repeated no
    // delivery.
    EXPECT_EQ(linhas("select count(*) from itensaentregar where quantidade<0"), QStringList{"4"});
}

TEST_F(RomaneioTest, EncerrarSemDocumentosSoFechaOCabecalho)
{
    const qint64 n = novo();
    // An empty list is no error: the call returns true and the manifest is closed.
    EXPECT_TRUE(encerrarRomaneio(c, sessao(), n, {}));
    EXPECT_EQ(linhas("select finalizado from contromaneio where inc=%1", n), QStringList{"S"});
}

TEST_F(RomaneioTest, SequenciaEListagemComVendasArquivadas)
{
    const qint64 n = novo();
    documento(40);
    documento(41, "RUA B", "vendaarquivo");
    // In document 40 the flagged A1 is cancelled and B2 is flagged instead. Its single line in the
    // listing must then be B2, which shows that a cancelled item is dropped even when it is marked
    // to travel.
    c.exec(QStringLiteral("update venda set cancelado='S' where documento=40 and codigo='A1'"));
    c.exec(QStringLiteral("update venda set romaneio='S' where documento=40 and codigo='B2'"));
    ASSERT_EQ(incluirNoRomaneio(c, n, 40), InclusaoRomaneio::Incluido);
    ASSERT_EQ(incluirNoRomaneio(c, n, 41), InclusaoRomaneio::Incluido);
    const DataSet l = documentosDoRomaneio(c, n);
    ASSERT_EQ(l.recordCount(), 2);
    std::vector<SequenciaRomaneio> seq;
    // Each row is addressed by its own key. Document 41 gets 1 and document 40 gets 2, against the
    // order of their numbers, so the listing can only come out right if it follows the stored
    // sequence.
    for (int i = 0; i < l.recordCount(); ++i)
        seq.push_back({l.field(i, QStringLiteral("inc")).asInteger(),
                       l.field(i, QStringLiteral("documento")).asInteger() == 41 ? 1 : 2, QStringLiteral("portão azul")});
    gravarSequencia(c, seq);
    const DataSet r = relatorioRomaneio(c, n);
    // Order, document, item and observation are joined into one string per row, so a single
    // comparison checks both content and order.
    QStringList t;
    for (int i = 0; i < r.recordCount(); ++i)
        t << r.field(i, QStringLiteral("ordem")).asString() + QLatin1Char(' ') +
                 r.field(i, QStringLiteral("documento")).asString() + QLatin1Char(' ') +
                 r.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                 r.field(i, QStringLiteral("observacao")).asString();
    // The archived sale's travelling item first (sequence 1); the cancelled one and those not travelling left out.
    EXPECT_EQ(t, (QStringList{"1 41 A1 portão azul", "2 40 B2 portão azul"}));
}

TEST_F(RomaneioTest, MarcacaoPelaListaDeDocumentos)
{
    documento(50);
    const QStringList antes =
        linhas("select romaneio from contdocs where documento=50 union all select romaneio from venda where documento=50");
    // The last argument is the manifest, and 0 means none: the flags change but no manifest row is
    // written.
    EXPECT_EQ(marcarRomaneioDocumento(c, 50, QStringLiteral("S"), 0), InclusaoRomaneio::Incluido);
    // B2 started with 'N', so marking the document raises all its items.
    EXPECT_EQ(linhas("select romaneio from venda where documento=50"), (QStringList{"S", "S"}));
    EXPECT_EQ(marcarRomaneioDocumento(c, 50, QStringLiteral("N"), 0), InclusaoRomaneio::Incluido);
    EXPECT_EQ(linhas("select count(*) from romaneio"), QStringList{"0"});
    EXPECT_EQ(linhas("select romaneio from contdocs where documento=50"), QStringList{"N"});
    EXPECT_NE(antes, QStringList{}); // the first state had one mark per table row

    // As the manifest's picker: the row follows the mark.
    const qint64 n = novo();
    EXPECT_EQ(marcarRomaneioDocumento(c, 50, QStringLiteral("S"), n), InclusaoRomaneio::Incluido);
    EXPECT_EQ(linhas("select numeroromaneio=%1, documento from romaneio", n), QStringList{"1 50"});
    // The document stands on manifest n, so marking it for another one is refused; unmarking it
    // with n removes the row again.
    EXPECT_EQ(marcarRomaneioDocumento(c, 50, QStringLiteral("S"), novo()), InclusaoRomaneio::JaIncluido);
    EXPECT_EQ(marcarRomaneioDocumento(c, 50, QStringLiteral("N"), n), InclusaoRomaneio::Incluido);
    EXPECT_EQ(linhas("select count(*) from romaneio"), QStringList{"0"});
}

TEST_F(RomaneioTest, TransportadorasEVeiculos)
{
    Transportadora t;
    t.razaosocial = QStringLiteral("Trans Log Ltda");
    t.fantasia = QStringLiteral("translog");
    t.cidade = QStringLiteral("Recife");
    t.estado = QStringLiteral("PE");
    // Tax number and postal code are given with separators and stored as digits alone. The names
    // go to capitals, but the e-mail address goes to small letters.
    t.cnpj = QStringLiteral("11.222.333/0001-81");
    t.cep = QStringLiteral("50.000-000");
    t.email = QStringLiteral("Contato@TransLog.com.br");
    const qint64 id = incluirTransportadora(c, QStringLiteral("00001"), t);
    Veiculo v;
    v.veiculo = QStringLiteral("bau");
    v.placa = QStringLiteral("abc-1234");
    v.capacidadekg = Currency::fromString(u"1500.50");
    v.combustivel = QStringLiteral("BIODIESEL B100");
    const qint64 vid = incluirVeiculo(c, QStringLiteral("00001"), id, v);
    // The returned key is used for the later calls, while this check reads the only row in the
    // table, since the set-up cleared it.
    EXPECT_EQ(linhas("select codigofilial, razaosocial, fantasia, cidade, cnpj, cep, email from transportadoras"),
              QStringList{"00001 TRANS LOG LTDA TRANSLOG RECIFE 11222333000181 50000000 contato@translog.com.br"});
    EXPECT_EQ(linhas("select idtransportadora=%1, veiculo, placa, capacidadekg, combustivel from veiculos", id),
              QStringList{"1 BAU ABC1234 1500.50 BIODIESEL B100"});
    // The change is made with the full record and not with the altered field alone; the new name
    // is put in capitals just as on insertion.
    t.fantasia = QStringLiteral("nova");
    alterarTransportadora(c, id, t);
    v.veiculo = QStringLiteral("truck");
    alterarVeiculo(c, vid, v);
    EXPECT_EQ(linhas("select fantasia from transportadoras"), QStringList{"NOVA"});
    EXPECT_EQ(linhas("select veiculo from veiculos"), QStringList{"TRUCK"});
    // Changing a carrier that does not exist raises an error and does not pass silently. Key id +
    // 100 belongs to no row, as the table holds one carrier.
    EXPECT_THROW(alterarTransportadora(c, id + 100, t), DbError);
    // Deleting the carrier leaves its vehicles.
    excluirTransportadora(c, id);
    EXPECT_EQ(linhas("select count(*) from transportadoras"), QStringList{"0"});
    EXPECT_EQ(linhas("select count(*) from veiculos"), QStringList{"1"});
}

// A plain test without the fixture, as these checks work on text alone and need no database.
TEST(ConferenciasTransportadora, NumerosFiscaisPlacaESite)
{
    EXPECT_EQ(conferirCnpj(QStringLiteral("11.222.333/0001-81")), NumeroFiscal::Certo);
    // Only the last digit differs from the valid number above: the second check digit works out as
    // 1, from a weighted sum of 120 with remainder 10 by 11.
    EXPECT_EQ(conferirCnpj(QStringLiteral("11.222.333/0001-82")), NumeroFiscal::Errado);
    // An input mask left blank still holds its separators, and this counts as empty and not as
    // wrong.
    EXPECT_EQ(conferirCnpj(QStringLiteral("  .   .   /    -  ")), NumeroFiscal::Vazio);
    // The check digits would not fit this number either, so the answer Repetido shows that
    // repetition is judged before them. The last CPF below behaves the same way.
    EXPECT_EQ(conferirCnpj(QStringLiteral("55.555.000/0001-00")), NumeroFiscal::Repetido);
    EXPECT_EQ(conferirCpf(QStringLiteral("111.444.777/35")), NumeroFiscal::Certo);
    // The two check digits of 111444777 work out as 3 and 5, from the sums 162 and 204 with
    // remainders 8 and 6 by 11, so 36 fails on the second.
    EXPECT_EQ(conferirCpf(QStringLiteral("111.444.777/36")), NumeroFiscal::Errado);
    EXPECT_EQ(conferirCpf(QStringLiteral("000.001.234/00")), NumeroFiscal::Repetido);
    // Every hyphen is removed, wherever it stands, and not just the one in the usual place.
    EXPECT_EQ(placaSemHifen(QStringLiteral("ABC-12-34")), QStringLiteral("ABC1234"));
    const std::pair<const char*, bool> sites[] = {{"www.translog.com.br", true},
                                                  {"https://translog.com.br/rastreio", true},
                                                  {"http://translog.com.br", true},
                                                  {"file:///etc/passwd", false},
                                                  {"/usr/bin/xterm", false},
                                                  {"javascript:alert(1)", false},
                                                  {"smb://servidor/pasta", false}};
    // The address is added to the failure message, because the line number alone would not tell
    // which entry of the table failed.
    for (const auto& [site, aceito] : sites)
        EXPECT_EQ(enderecoWebAceito(QString::fromLatin1(site)), aceito) << site;
    EXPECT_EQ(enderecoWeb(QStringLiteral("www.x.com")), QStringLiteral("http://www.x.com"));
}

} // namespace romaneio_test
