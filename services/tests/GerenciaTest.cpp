// The board's rows: filters, the slot check, the changes by order number, the employee lists, the
// delivery of an order and two workstations saving at the same moment.
#include "services/tests/OficinaTestBase.h"

#include "platform/testkit/Concorrencia.h"
#include "services/Gerencia.h"

namespace oficinatest {

// Adds to the base fixture an empty funcionarios table, because the test of the combos compares
// the complete employee lists.
class GerenciaTest : public OficinaTest {
public:
    void SetUp() override
    {
        OficinaTest::SetUp();
        testkit::db().exec(QStringLiteral("delete from funcionarios"));
    }
    // Inserts straight into the table, past the functions under test. The order number need not be
    // unique: tests repeat it across branches. Customer and status are read as UTF-8 because a
    // status such as "EM EXECUÇÃO" has accents; hour and branch are plain ASCII.
    static void linha(int os, const char* cliente, const char* status, const QDate& data, const char* hora,
                      const char* filial = "00001", int situacao = 0)
    {
        testkit::db().exec(QStringLiteral("insert into gerenciaservicos (os, cliente, status, dataentrega, horaentrega, "
                                          "codigofilial, situacao) values (:os, :c, :s, :d, :h, :f, :sit)"),
                           {{QStringLiteral("os"), os},
                            {QStringLiteral("c"), QString::fromUtf8(cliente)},
                            {QStringLiteral("s"), QString::fromUtf8(status)},
                            {QStringLiteral("d"), data},
                            {QStringLiteral("h"), QString::fromLatin1(hora)},
                            {QStringLiteral("f"), QString::fromLatin1(filial)},
                            {QStringLiteral("sit"), situacao}});
    }
    // Keeps the order of the rows, so comparing the result checks the sorting as well as the
    // filter.
    static QStringList oss(const DataSet& d)
    {
        QStringList l;
        for (int i = 0; i < d.recordCount(); ++i)
            l << d.field(i, QStringLiteral("os")).asString();
        return l;
    }
    const QDate dia{2026, 12, 15};
};

TEST(GerenciaRegras, PrimeiroNomeEHorarios)
{
    // The name is kept up to and including its first space, and cut at 20 characters. "JOSE DA
    // SILVA" gives "JOSE " with the space, the 26 letters stop at T, and " ANA" gives a lone space
    // because its first space comes at once.
    const std::pair<const char*, const char*> casos[] = {
        {"JOSE DA SILVA", "JOSE "},
        {"MARIA", "MARIA"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {"", ""},
        {" ANA", " "},
    };
    for (const auto& [nome, esperado] : casos)
        EXPECT_EQ(oficina::primeiroNome(QString::fromUtf8(nome)), QString::fromUtf8(esperado)) << nome;
    const QStringList h = oficina::horariosEntrega();
    // Half-hour steps from 08:00 to 18:30 span 10.5 hours, which is 21 steps and so 22 slots. The
    // ASSERT stops the test before the list is indexed at a wrong size.
    ASSERT_EQ(h.size(), 22);
    EXPECT_EQ(h.first(), QStringLiteral("08:00"));
    EXPECT_EQ(h[1], QStringLiteral("08:30"));
    EXPECT_EQ(h.last(), QStringLiteral("18:30"));
}

TEST_F(GerenciaTest, FiltrosDoGrid)
{
    linha(12, "MARIA", "ENTREGA", dia, "09:00");
    linha(120, "MARCOS", "EM EXECUÇÃO", dia, "08:00");
    // Its 08:00 is earlier than most slots of the day before, yet it must come last: the date
    // sorts before the hour. It is also the one finished row.
    linha(1299, "MAR_IA", "ENTREGA", dia.addDays(1), "08:00", "00001", 1);
    linha(21, "JOAO", "ENTREGA", dia, "10:00");
    // Repeats order 12 in another branch; if the branch filter failed, 12 would appear twice
    // below.
    linha(12, "OUTRA FILIAL", "ENTREGA", dia, "09:00", "00002");
    Connection& c = testkit::db();
    using Por = oficina::FiltroGerencia::Por;
    // Fixes the branch and returns just the order numbers. The date stays null unless the filter
    // is by date.
    auto filtrar = [&](Por por, const QString& texto, bool finalizadas, const QDate& data = {}) {
        oficina::FiltroGerencia f;
        f.por = por;
        f.texto = texto;
        f.data = data;
        f.somenteFinalizadas = finalizadas;
        return oss(oficina::linhasGerencia(c, QStringLiteral("00001"), f));
    };
    // Every row of the branch, by delivery date and slot.
    EXPECT_EQ(filtrar(Por::Todos, {}, false), (QStringList{"120", "12", "21", "1299"}));
    // The text matches a part of the number, not the whole: "12" finds 12, 120 and 1299 but not
    // 21.
    EXPECT_EQ(filtrar(Por::OS, QStringLiteral("12"), false), (QStringList{"120", "12", "1299"}));
    EXPECT_EQ(filtrar(Por::OS, QStringLiteral("12"), true), (QStringList{"1299"}));
    EXPECT_EQ(filtrar(Por::Data, {}, false, dia), (QStringList{"120", "12", "21"}));
    EXPECT_EQ(filtrar(Por::Cliente, QStringLiteral("MAR"), false), (QStringList{"120", "12", "1299"}));
    // A typed '_' or '%' matches only itself.
    EXPECT_EQ(filtrar(Por::Cliente, QStringLiteral("MAR_"), false), (QStringList{"1299"}));
    // Read as a wildcard, '%' would bring the four rows of the branch; taken literally it finds
    // none.
    EXPECT_EQ(filtrar(Por::Cliente, QStringLiteral("%"), false), QStringList());
}

// A slot is taken when the same branch, day and hour has a row with a customer. Order 5 is
// finished and still holds 09:00, order 6 has no customer and leaves 10:00 free, and order 7
// belongs to the other branch.
TEST_F(GerenciaTest, HorarioOcupadoSoNaFilialEContaOsFinalizados)
{
    Connection& c = testkit::db();
    linha(5, "MARIA", "FINALIZADA", dia, "09:00", "00001", 1);
    linha(6, "", "ENTREGA", dia, "10:00");
    linha(7, "JOAO", "ENTREGA", dia, "11:00", "00002");
    EXPECT_FALSE(oficina::horarioLivre(c, dia, QStringLiteral("09:00"), QStringLiteral("00001")));
    EXPECT_TRUE(oficina::horarioLivre(c, dia, QStringLiteral("10:00"), QStringLiteral("00001"))); // no customer
    EXPECT_TRUE(oficina::horarioLivre(c, dia, QStringLiteral("11:00"), QStringLiteral("00001")));
    EXPECT_TRUE(oficina::horarioLivre(c, dia.addDays(1), QStringLiteral("09:00"), QStringLiteral("00001")));
}

// The change is keyed by the order number alone, without the branch, so both rows of order 8
// change and the result is 2. Order 9 is there to show that other numbers stay as they were.
TEST_F(GerenciaTest, AlteracaoPeloNumeroDaOSMudaTodasAsLinhas)
{
    Connection& c = testkit::db();
    linha(8, "MARIA", "ENTREGA", dia, "09:00");
    linha(8, "MARIA", "ENTREGA", dia, "09:00", "00002");
    linha(9, "JOAO", "ENTREGA", dia, "09:30");
    oficina::LinhaGerencia l;
    l.os = 8;
    l.cliente = QStringLiteral("MARIA S");
    l.motor = QStringLiteral("GOL 1.0");
    l.motorista = QStringLiteral("PEDRO");
    l.status = QStringLiteral("FINALIZADA");
    l.dataEntrega = dia;
    l.horaEntrega = QStringLiteral("10:00");
    // The day and "15:30" are the moment of finishing: with status FINALIZADA they land in
    // datafinalizacao and horafinalizacao, and situacao becomes 1.
    EXPECT_EQ(oficina::alterarGerencia(c, l, dia, QStringLiteral("15:30")), 2);
    // concat_ws skips null values, so without the ifnull the empty finishing date of order 9 would
    // vanish together with its separator and shift the fields after it.
    EXPECT_EQ(linhas(QStringLiteral("select concat_ws('|', os, cliente, motor, motorista, status, dataentrega, horaentrega, "
                                    "situacao, ifnull(datafinalizacao, ''), horafinalizacao, codigofilial) from gerenciaservicos "
                                    "order by id")),
              (QStringList{"8|MARIA S|GOL 1.0|PEDRO|FINALIZADA|2026-12-15|10:00|1|2026-12-15|15:30|00001",
                           "8|MARIA S|GOL 1.0|PEDRO|FINALIZADA|2026-12-15|10:00|1|2026-12-15|15:30|00002",
                           "9|JOAO|||ENTREGA|2026-12-15|09:30|0|||00001"}));
}

TEST_F(GerenciaTest, DuasEstacoesNoMesmoHorarioGravamAsDuas)
{
    // Nothing is locked: the slot check is a warning, and two saves at the same moment both land.
    const auto desfechos = testkit::aoMesmoTempo(2, [this](int i, Connection& c) {
        oficina::LinhaGerencia l;
        l.os = 30 + i;
        l.cliente = QStringLiteral("CLIENTE %1").arg(i);
        l.status = QStringLiteral("ENTREGA");
        l.dataEntrega = dia;
        l.horaEntrega = QStringLiteral("14:00");
        oficina::incluirGerencia(c, l, QStringLiteral("00001"));
    });
    for (const auto& d : desfechos)
        ASSERT_TRUE(d.ok) << testkit::descrever(desfechos).toStdString();
    // Sorted by order number because either save may land first.
    EXPECT_EQ(linhas(QStringLiteral("select concat(os, ' ', situacao, ' ', horaentrega) from gerenciaservicos order by os")),
              (QStringList{"30 0 14:00", "31 0 14:00"}));
}

TEST_F(GerenciaTest, ListasDosCombosEEntregaDaOrdem)
{
    Connection& c = testkit::db();
    c.exec(QStringLiteral("insert into funcionarios (nome, codigofilial) values ('PEDRO ALVARES', '00001'), "
                          "('ANTONIO CARLOS DE SOUZA', '00001'), ('BENEDITOBENEDITOBENEDITO', '00001'), "
                          "('ZECA', '00002')"));
    // Same rule as primeiroNome: up to the first space, or 20 characters when there is none, as
    // with the 24 letters of BENEDITOBENEDITOBENEDITO. ZECA is in branch 00002 and stays out.
    EXPECT_EQ(oficina::funcionariosPrimeiroNome(c, QStringLiteral("00001")),
              (QStringList{"ANTONIO ", "BENEDITOBENEDITOBENE", "PEDRO "}));
    // Here the cut is at 10 characters whatever the spaces, so "ANTONIO CARLOS DE SOUZA" becomes
    // "ANTONIO CA".
    EXPECT_EQ(oficina::funcionariosMotorista(c, QStringLiteral("00001")),
              (QStringList{"ANTONIO CA", "BENEDITOBE", "PEDRO ALVA"}));
    c.exec(QStringLiteral("insert into vendedores (codigofilial, codigo, nome, ativo) values ('00001', '002', 'ANA', 'S'), "
                          "('00001', '003', 'BIA', 'N')"));
    c.exec(QStringLiteral("update vendedores set ativo='S' where codigo='001'"));
    // BIA is inactive and left out. The order is by name, not by code, so 002 ANA comes before 001
    // JOAO.
    EXPECT_EQ(oficina::vendedoresAtivos(c, QStringLiteral("00001")), (QStringList{"002 ANA", "001 JOAO"}));

    const int os = oficina::criarDocumento(c, sessao(), oficina::Tipo::Servico, dia);
    // The order belongs to branch 00001, so the second call, made for 00002, returns false and
    // must leave the first delivery in place. The brackets in the query make the kept trailing
    // space of "ANTONIO " visible.
    EXPECT_TRUE(oficina::gravarEntrega(c, os, QStringLiteral("00001"), QStringLiteral("ANTONIO "), dia));
    EXPECT_FALSE(oficina::gravarEntrega(c, os, QStringLiteral("00002"), QStringLiteral("PEDRO "), dia));
    EXPECT_EQ(valor(QStringLiteral("select concat('[', entrega, '] ', dataentrega) from servicomaster")),
              QStringLiteral("[ANTONIO ] 2026-12-15"));
}

} // namespace oficinatest
