// The documents' road without windows: numbers, the lock between workstations, saves refused once a
// document is closed, items and the reservations they move, and the approval.
#include "services/tests/OficinaTestBase.h"

#include "platform/testkit/Concorrencia.h"
#include "services/Oficina.h"

#include <algorithm>
#include <thread>

namespace oficinatest {

using oficina::Tipo;

// Adds nothing to the base fixture. The tests call the oficina functions directly with a
// connection and a session, then read the tables back with valor and linhas, so each rule is
// checked by the returned value and by what was really stored.
class DocumentosTest : public OficinaTest {};

TEST_F(DocumentosTest, NumerosComecamEm1EDezConexoesRecebemNumerosDistintos)
{
    Connection& c = testkit::db();
    for (Tipo t : {Tipo::Orcamento, Tipo::Servico}) {
        // Truncate instead of delete, because it also restarts an auto-increment counter; the
        // first number must be 1.
        c.exec(QStringLiteral("truncate table %1").arg(oficina::tabelaCabecalho(t)));
        EXPECT_EQ(oficina::criarDocumento(c, sessao(), t, QDate(2026, 12, 14)), 1);
    }
    // The due date starts equal to the opening date, and the branch and the responsible name come
    // from the session.
    EXPECT_EQ(linhas(QStringLiteral("select numero, codigofilial, dataabertura, vencimento, responsavelnome from servicomaster")),
              QStringList{QStringLiteral("1 00001 2026-12-14 2026-12-14 ANA")});

    // Ten workstations create quotations at once: ten numbers, none twice.
    std::vector<int> numeros(10);
    std::vector<std::thread> fios;
    for (int i = 0; i < 10; ++i)
        fios.emplace_back([i, &numeros] {
            // Each thread builds its own named connection, as a separate workstation would; the
            // connection of the main thread is not shared.
            Connection propria(QStringLiteral("estacao%1").arg(i));
            propria.setSettings(testkit::databaseSettings());
            // The vector already has its ten places and each thread writes only its own, so no
            // lock is needed. i is captured by value because the loop goes on changing it.
            numeros[size_t(i)] = oficina::criarDocumento(propria, sessao(), Tipo::Orcamento, QDate(2026, 12, 14));
        });
    // All threads must end before the numbers are read.
    for (auto& f : fios)
        f.join();
    std::sort(numeros.begin(), numeros.end());
    // Sorted first, since the threads finish in any order. Quotation 1 was made above, so ten more
    // must be exactly 2 to 11, with no gap and no repeat.
    EXPECT_EQ(numeros, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(DocumentosTest, TravaEntreDuasEstacoes)
{
    Connection& c = testkit::db();
    const int n = oficina::criarDocumento(c, sessao(), Tipo::Servico, QDate(2026, 12, 14));
    const QString a = QStringLiteral("10.0.0.1"), b = QStringLiteral("10.0.0.2");
    struct Passo {
        const char* acao;
        const char* operador;
        QString estacao;
        bool esperado;
        const char* quem; // usuarioip seen / who holds it after the step
    };
    // The steps run in order on one order, each starting from the lock left by the one before. A
    // lock belongs to a workstation when taken, but to the operator and the workstation together
    // when released: CAIO at ANA's station is told that the lock is held there, yet cannot free
    // it.
    const Passo passos[] = {
        {"travar", "ANA", a, true, "ANA"},
        {"travar", "BETO", b, false, "ANA"},  // held by the other workstation
        {"travar", "CAIO", a, true, "ANA"},   // this workstation already holds it: won, holder kept
        {"liberar", "BETO", b, false, "ANA"}, // not this workstation's lock
        {"liberar", "CAIO", a, false, "ANA"}, // another operator on the same workstation frees nothing
        {"liberar", "ANA", a, true, ""},
        {"travar", "BETO", b, true, "BETO"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(std::string(p.acao) + " " + p.operador);
        if (QLatin1String(p.acao) == QLatin1String("travar")) {
            const oficina::Trava t = oficina::travarDocumento(c, Tipo::Servico, n, QString::fromUtf8(p.operador), p.estacao);
            EXPECT_EQ(t.tomada, p.esperado);
            // On success and on refusal alike, the name returned is that of the real holder, so
            // CAIO sees ANA and not himself.
            EXPECT_EQ(t.usuarioip, QString::fromUtf8(p.quem));
        } else {
            const oficina::Liberacao l =
                oficina::liberarDocumento(c, Tipo::Servico, n, QString::fromUtf8(p.operador), p.estacao);
            EXPECT_EQ(l.liberada, p.esperado);
            // In this table each release happens while station a holds the lock, so the flag must
            // be true exactly when the request comes from b. It tells a lock held elsewhere from
            // one held by another operator on the same station.
            EXPECT_EQ(l.outraEstacao, p.estacao == b);
        }
        // Read after each step, refused ones included, to prove that a refusal does not change the
        // holder. A free lock is null and is read as an empty text.
        EXPECT_EQ(valor(QStringLiteral("select coalesce(usuarioip, '') from servicomaster where numero=:n"),
                        {{QStringLiteral("n"), n}}),
                  QString::fromUtf8(p.quem));
    }
    // A closed order is never locked.
    c.exec(QStringLiteral("update servicomaster set situacao=1, ip=null, usuarioip=null"));
    // The lock columns were emptied together with the closing, so only situacao=1 can cause this
    // refusal.
    EXPECT_FALSE(oficina::travarDocumento(c, Tipo::Servico, n, QStringLiteral("ANA"), a).tomada);

    // The supervisor's unlock frees any lock and leaves an audit row.
    c.exec(QStringLiteral("update servicomaster set ip='10.0.0.7', usuarioip='ZECA'"));
    // The order is still closed here and is held from another address by another operator; neither
    // stops the supervisor's unlock.
    EXPECT_TRUE(oficina::desbloquearDocumento(c, sessao(), Tipo::Servico, n));
    EXPECT_EQ(valor(QStringLiteral("select concat(coalesce(ip, '-'), coalesce(usuarioip, '-')) from servicomaster")),
              QStringLiteral("--"));
    // Exactly one row, so the ordinary locks and releases above left nothing in the audit.
    EXPECT_EQ(linhas(QStringLiteral("select tabela, acao, documento, usuario from auditoria")),
              QStringList{QStringLiteral("Serviços Liberou a OS bloqueada %1 ANA").arg(n)});
}

TEST_F(DocumentosTest, SalvamentoRecusaDocumentoFechadoNoBanco)
{
    Connection& c = testkit::db();
    const int os = oficina::criarDocumento(c, sessao(), Tipo::Servico, QDate(2026, 12, 14));
    const int orc = oficina::criarDocumento(c, sessao(), Tipo::Orcamento, QDate(2026, 12, 14));
    oficina::Cabecalho h;
    // Code and name together, as the screen shows them; only the code 001 reaches the table.
    h.vendedor = QStringLiteral("001 JOAO");
    h.nomeCliente = QStringLiteral("MARIA");
    h.item = QStringLiteral("TROCA DE OLEO");
    h.abertura = QDate(2026, 12, 14);
    h.descPecas = Currency::fromUnits(2);
    h.totalReal = Currency::fromUnits(8);
    oficina::Totais t{Currency::fromUnits(10), Currency()};
    // Differs from h in the empty item alone, so the refusal below can have no other cause.
    oficina::Cabecalho semItem = h;
    semItem.item.clear();
    EXPECT_FALSE(oficina::salvarServico(c, os, QStringLiteral("00001"), semItem, t));
    EXPECT_TRUE(oficina::salvarServico(c, os, QStringLiteral("00001"), h, t));
    EXPECT_EQ(valor(QStringLiteral("select concat(vendedor, ' ', nomecliente, ' ', totalpecas, ' ', descpecas, ' ', "
                                   "totalreal, ' ', tipo) from servicomaster")),
              QStringLiteral("001 MARIA 10.00 2.00 8.00 1"));
    EXPECT_TRUE(oficina::salvarOrcamento(c, orc, QStringLiteral("00001"), h, t, false));
    // Closed directly in the tables, as another workstation would do it, while h still describes
    // open documents. The same saves that passed above must now fail.
    c.exec(QStringLiteral("update servicomaster set situacao=1"));
    c.exec(QStringLiteral("update orcamentomaster set situacao=1"));
    EXPECT_FALSE(oficina::salvarServico(c, os, QStringLiteral("00001"), h, t));
    // A quotation approved elsewhere is not reopened by a save of the screen that still shows it open.
    EXPECT_FALSE(oficina::salvarOrcamento(c, orc, QStringLiteral("00001"), h, t, false));
    EXPECT_EQ(valor(QStringLiteral("select situacao from orcamentomaster")), QStringLiteral("1"));
    oficina::Item i{QStringLiteral("P1"), QStringLiteral("FILTRO"), QStringLiteral("P"), QStringLiteral("00"),
                    Currency::fromUnits(1), Currency::fromUnits(25), Currency::fromUnits(17)};
    // Items follow the same rule: the result is Fechado and, as the count shows, no line is
    // written.
    EXPECT_EQ(oficina::adicionarItem(c, sessao(), Tipo::Servico, os, i, false, true), oficina::ResultadoItem::Fechado);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from servicodetail")), QStringLiteral("0"));
}

TEST_F(DocumentosTest, ReservaSoDePecasVoltaAoInicioAposAprovacaoEExclusao)
{
    Connection& c = testkit::db();
    const int orc = oficina::criarDocumento(c, sessao(), Tipo::Orcamento, QDate(2026, 12, 14));
    // A part, and a service whose code is also a product's code.
    oficina::Item peca{QStringLiteral("P1"), QStringLiteral("FILTRO DE OLEO"), QStringLiteral("P"), QStringLiteral("00"),
                       Currency::fromUnits(2), Currency::fromUnits(25), Currency::fromUnits(17)};
    oficina::Item servico{QStringLiteral("S1"), QStringLiteral("TROCA DE OLEO"), QStringLiteral("S"), QStringLiteral("SS"),
                          Currency::fromUnits(1), Currency::fromUnits(40), Currency::fromUnits(5)};
    // The result tells the caller what happened: the same part is added once, and the second
    // attempt gives Duplicado.
    EXPECT_EQ(oficina::adicionarItem(c, sessao(), Tipo::Orcamento, orc, peca, false, true), oficina::ResultadoItem::Adicionado);
    EXPECT_EQ(oficina::adicionarItem(c, sessao(), Tipo::Orcamento, orc, servico, false, true),
              oficina::ResultadoItem::Adicionado);
    EXPECT_EQ(oficina::adicionarItem(c, sessao(), Tipo::Orcamento, orc, peca, false, true), oficina::ResultadoItem::Duplicado);
    // All products in one text ordered by code, so a reservation moved on the wrong product shows
    // as well.
    auto reservas = [] { return valor(QStringLiteral("select group_concat(codigo, '=', qtdprevenda order by codigo) from produtos")); };
    EXPECT_EQ(reservas(), QStringLiteral("P1=0.00,P2=0.00,S1=0.00")); // nothing reserved on a quotation

    const oficina::Totais t = oficina::totais(c, QStringLiteral("orcamentodetail"), orc, QStringLiteral("00001"));
    // Totals are kept apart by line type: 2 x 25.00 in parts and 1 x 40.00 in services.
    EXPECT_EQ(t.pecas, Currency::fromUnits(50));
    EXPECT_EQ(t.servicos, Currency::fromUnits(40));
    oficina::Cabecalho h;
    h.vendedor = QStringLiteral("001 JOAO");
    h.nomeCliente = QStringLiteral("MARIA");
    h.item = QStringLiteral("REVISAO");
    h.abertura = QDate(2026, 12, 14);
    h.descServicos = Currency::fromUnits(4);
    // 50.00 + 40.00 - 4.00 of services discount.
    h.totalReal = Currency::fromUnits(86);
    // Approval creates the order from the header and copies the quotation's lines. It returns the
    // new order's number, or 0 when nothing was done.
    const int os = oficina::aprovarOrcamento(c, sessao(), orc, h, t);
    ASSERT_GT(os, 0);
    EXPECT_EQ(linhas(QStringLiteral("select numero, responsavelnome, vendedor, nomecliente, totalpecas, totalservicos, "
                                    "descservico, total, totalreal, orcamento, situacao from servicomaster")),
              QStringList{QStringLiteral("%1 ANA 001 MARIA 50.00 40.00 4.00 90.00 86.00 %2 0").arg(os).arg(orc)});
    EXPECT_EQ(linhas(QStringLiteral("select numero, codigo, tipo, quantidade, valorunitario, subtotal, icms from servicodetail "
                                    "order by inc")),
              (QStringList{QStringLiteral("%1 P1 P 2.000 25.00 50.00 17.00").arg(os),
                           QStringLiteral("%1 S1 S 1.000 40.00 40.00 5.00").arg(os)}));
    // The link is kept on both sides: the order stores the quotation's number, and the quotation
    // stores the order's and is closed.
    EXPECT_EQ(valor(QStringLiteral("select concat(situacao, ' ', servico) from orcamentomaster")), QStringLiteral("1 %1").arg(os));
    // The reservation is made now, by the quantity of the part. S1 stays at zero although a
    // product has that code, because its line is of type S.
    EXPECT_EQ(reservas(), QStringLiteral("P1=2.00,P2=0.00,S1=0.00"));

    // A second approval changes nothing.
    EXPECT_EQ(oficina::aprovarOrcamento(c, sessao(), orc, h, t), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from servicomaster")), QStringLiteral("1"));
    // Still 2.00; a repeated approval that reserved again would show 4.00.
    EXPECT_EQ(reservas(), QStringLiteral("P1=2.00,P2=0.00,S1=0.00"));

    // Deleting the lines gives the part's reservation back; the service line touches no product.
    EXPECT_TRUE(oficina::excluirItem(c, sessao(), Tipo::Servico, os, QStringLiteral("S1"), true));
    EXPECT_TRUE(oficina::excluirItem(c, sessao(), Tipo::Servico, os, QStringLiteral("P1"), true));
    EXPECT_EQ(reservas(), QStringLiteral("P1=0.00,P2=0.00,S1=0.00"));
    // The line is already gone, so there is nothing to delete and the answer is false.
    EXPECT_FALSE(oficina::excluirItem(c, sessao(), Tipo::Servico, os, QStringLiteral("P1"), true));
}

// Two workstations approve the same quotation at once, each with a services discount a supervisor
// released: one order is made, carrying the release; the other approval changes nothing.
TEST_F(DocumentosTest, DuasEstacoesAprovamOMesmoOrcamentoUmaOrdemComALiberacao)
{
    Connection& c = testkit::db();
    const int orc = oficina::criarDocumento(c, sessao(), Tipo::Orcamento, QDate(2026, 12, 14));
    oficina::Item servico{
        QStringLiteral("S2"),   QStringLiteral("REVISAO COMPLETA"), QStringLiteral("S"), QStringLiteral("SS"),
        Currency::fromUnits(1), Currency::fromUnits(1250),          Currency()};
    ASSERT_EQ(oficina::adicionarItem(c, sessao(), Tipo::Orcamento, orc, servico, false, true),
              oficina::ResultadoItem::Adicionado);
    const oficina::Totais t = oficina::totais(c, QStringLiteral("orcamentodetail"), orc, QStringLiteral("00001"));
    oficina::Cabecalho h;
    h.vendedor = QStringLiteral("001 JOAO");
    h.nomeCliente = QStringLiteral("MARIA");
    h.item = QStringLiteral("REVISAO");
    h.abertura = QDate(2026, 12, 14);
    // 100.00 of 1250.00 is 8%, the percentage given as released below; 1150.00 is what remains.
    h.descServicos = Currency::fromUnits(100);
    h.totalReal = Currency::fromUnits(1150);
    h.liberadoServicos = Currency::fromUnits(8);
    // Starts with zeros, the same value as a refused approval, which is why each thread's outcome
    // is checked before these numbers are trusted.
    std::vector<int> ordens(2);
    // Each run gets its own index and connection; h and t are shared by reference but only read.
    const auto desfechos = testkit::aoMesmoTempo(
        2, [&](int i, Connection& k) { ordens[size_t(i)] = oficina::aprovarOrcamento(k, sessao(), orc, h, t); });
    for (const auto& d : desfechos)
        ASSERT_TRUE(d.ok) << testkit::descrever(desfechos).toStdString();
    std::sort(ordens.begin(), ordens.end());
    // Either station may win; after sorting, the one that changed nothing comes first.
    EXPECT_EQ(ordens[0], 0);
    ASSERT_GT(ordens[1], 0);
    // A single row proves that one order was made. The release of 8 is stored for services, and
    // the parts one, never set, is zero.
    EXPECT_EQ(linhas(QStringLiteral("select numero, descservico, descservicoliberado, descpecasliberado,"
                                    " orcamento from servicomaster")),
              QStringList{QStringLiteral("%1 100.00 8.0000 0.0000 %2").arg(ordens[1]).arg(orc)});
}

TEST_F(DocumentosTest, PesquisaPorComecoDoTextoSoNaFilial)
{
    Connection& c = testkit::db();
    // Each row is there to be found or left out for one reason: 10 has MAR inside the name but not
    // at its start, 12 matches by name, number and date but belongs to another branch, and 2 is
    // dated one day before the period.
    c.exec(QStringLiteral("insert into orcamentomaster (numero, codigofilial, nomecliente, placa, dataabertura) values "
                          "(1, '00001', 'MARCOS', 'ABC1234', '2026-12-01'), (10, '00001', 'ANA MARIA', 'MAR0001', '2026-12-10'), "
                          "(12, '00002', 'MARTA', 'XYZ0001', '2026-12-10'), (2, '00001', 'MARIA', 'DEF1234', '2026-11-30')"));
    // Joins the numbers as returned, so the order of the result is checked too.
    auto numeros = [](const DataSet& d) {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("numero")).asString();
        return l.join(u',');
    };
    const QString f = QStringLiteral("00001");
    EXPECT_EQ(numeros(oficina::pesquisarDocumentos(c, Tipo::Orcamento, oficina::Pesquisa::Nome, QStringLiteral("MAR"), f)),
              QStringLiteral("1,2"));
    // The number is searched as text from its start, so 1 finds 1 and 10; 12 is left out by its
    // branch.
    EXPECT_EQ(numeros(oficina::pesquisarDocumentos(c, Tipo::Orcamento, oficina::Pesquisa::Numero, QStringLiteral("1"), f)),
              QStringLiteral("1,10"));
    EXPECT_EQ(numeros(oficina::pesquisarDocumentos(c, Tipo::Orcamento, oficina::Pesquisa::Placa, QStringLiteral("MAR"), f)),
              QStringLiteral("10"));
    // Both ends of the period count: order 1 is on the first day and 10 on the last.
    EXPECT_EQ(numeros(oficina::pesquisarPorData(c, Tipo::Orcamento, true, QDate(2026, 12, 1), QDate(2026, 12, 10), f)),
              QStringLiteral("1,10"));
}

} // namespace oficinatest
