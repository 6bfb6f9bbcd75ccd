// What the pump monitor computes: pop-up places, state colours and rectangles, the prompts and the
// failed polls; the configuration's checks and command texts; the sale's work rows.
#include "PostosTestBase.h"

#include "fuel/Configuracao.h"
#include "fuel/Monitor.h"
#include "fuel/Venda.h"

namespace postostest {

// Eleven calls for nine places: the tenth and eleventh show that the sequence starts over and goes
// on normally.
TEST(PosicaoPopups, NoveLugaresEODecimoVoltaAoPrimeiro)
{
    postos::PosicaoPopups p;
    const QPoint esperado[] = {{0, 0},     {150, 0},   {300, 0},   {450, 0}, {600, 0},
                               {0, 267},   {150, 267}, {300, 267}, {450, 267}, {0, 0}, {150, 0}};
    for (const QPoint& e : esperado)
        EXPECT_EQ(p.proxima(), e);
    // The next place would have been (300, 0), so the (0, 0) that follows can only come from the
    // restart.
    p.reiniciar();
    EXPECT_EQ(p.proxima(), QPoint(0, 0));
}

TEST(EstadoDosBicos, CoresRetangulosPedidosEFalhas)
{
    using postos::Cor;
    EXPECT_EQ(postos::corDoEstado(0), (Cor{0, 128, 0}));
    EXPECT_EQ(postos::corDoEstado(2), (Cor{192, 192, 192}));
    EXPECT_EQ(postos::corDoEstado(4), (Cor{0, 255, 0}));
    EXPECT_EQ(postos::corDoEstado(5), (Cor{255, 0, 0}));
    EXPECT_EQ(postos::corDoEstado(6), (Cor{255, 255, 0}));
    // States 1 and 3 have no colour. The result is then empty, and a caller has to test it before
    // using it.
    EXPECT_FALSE(postos::corDoEstado(1));
    EXPECT_FALSE(postos::corDoEstado(3));
    // The indexes run down two columns of 22. The top of each rectangle is 20 times its row: index
    // 22 is at 440, and index 23 starts the second column at x 230 and y 20. Both corner points
    // belong to the rectangle.
    EXPECT_EQ(postos::retanguloDoIndice(1), QRect(QPoint(110, 20), QPoint(125, 30)));
    EXPECT_EQ(postos::retanguloDoIndice(22), QRect(QPoint(110, 440), QPoint(125, 450)));
    EXPECT_EQ(postos::retanguloDoIndice(23), QRect(QPoint(230, 20), QPoint(245, 30)));
    EXPECT_EQ(postos::retanguloDoIndice(44), QRect(QPoint(230, 440), QPoint(245, 450)));

    postos::PedidosAutorizacao pedidos;
    bombas::StatusBicos s;
    // The bytes count from 0 and the indexes from 1, so bytes 0 and 43 are the first and last
    // nozzles, 1 and 44.
    s.bytes[0] = bombas::AguardandoLiberacao;
    s.bytes[43] = bombas::AguardandoLiberacao;
    EXPECT_EQ(pedidos.novos(s), (std::vector<int>{1, 44}));
    EXPECT_TRUE(pedidos.novos(s).empty()) << "a waiting nozzle prompted twice";
    // Leaving the waiting state makes the nozzle forgotten, so that its next wait counts as new.
    // Index 44 goes on waiting throughout and is not reported again.
    s.bytes[0] = bombas::Abastecendo;
    EXPECT_TRUE(pedidos.novos(s).empty());
    s.bytes[0] = bombas::AguardandoLiberacao;
    EXPECT_EQ(pedidos.novos(s), std::vector<int>{1}) << "a nozzle waiting again after leaving the state";

    postos::ContadorFalhas f;
    // Five failures pass quietly; the sixth gives true and sets the count back to zero, so another
    // six are needed for the next question.
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(f.registrarFalha()) << i;
    EXPECT_TRUE(f.registrarFalha());
    EXPECT_EQ(f.falhas(), 0);
}

TEST_F(PostosTest, ConfiguracaoRecusaBicosInvalidosEExclusoesEmUso)
{
    Connection& c = _dmp().ConnecDmp;
    // A nozzle that passes every check, on tank 1 with the free index 2. Its first value, inc, is
    // 0 because it has not been saved yet.
    postos::Bico b{0, QStringLiteral("03"), 3, QStringLiteral("G1"), C("5.899"), QStringLiteral("GA"), 1, 2};
    EXPECT_EQ(postos::conferirBico(c, b), QString());
    struct Caso {
        void (*mudar)(postos::Bico&);
        const char* mensagem;
    } casos[] = {
        {[](postos::Bico& x) { x.canal = QStringLiteral("3"); }, "Informe o canal do bico com 2 caracteres!"},
        {[](postos::Bico& x) { x.indice = 45; }, "Informe o índice do bico na automação, de 1 a 44!"},
        {[](postos::Bico& x) { x.indice = 0; }, "Informe o índice do bico na automação, de 1 a 44!"},
        {[](postos::Bico& x) { x.tanque = 9; }, "Escolha o tanque do bico!"},
        {[](postos::Bico& x) { x.preco = Currency(); }, "Informe o valor por litro do bico!"},
        {[](postos::Bico& x) { x.canal = QStringLiteral("01"); }, "Já existe um bico com o canal 01!"},
        {[](postos::Bico& x) { x.indice = 23; }, "Já existe um bico com o índice 23!"},
    };
    for (const Caso& k : casos) {
        // Each case starts from a fresh copy of the valid nozzle, so that exactly one thing is
        // wrong and the message can only come from that. Tank 9 does not exist; canal 01 and index
        // 23 are taken by the fixture's nozzles.
        postos::Bico x = b;
        k.mudar(x);
        EXPECT_EQ(postos::conferirBico(c, x), QString::fromUtf8(k.mensagem));
    }
    postos::gravarBico(c, b);
    const QString inc = linhas(QStringLiteral("select inc from bico where canal='03'")).value(0);
    // With inc filled in, the nozzle is known as the saved row: the check does not count it as a
    // duplicate of itself, and the second save changes that row instead of adding another.
    b.inc = inc.toInt();
    b.preco = C("6.1234");
    EXPECT_EQ(postos::conferirBico(c, b), QString()) << "a nozzle clashes with itself";
    postos::gravarBico(c, b);
    // A single row comes back, and 6.1234 is stored with three decimals as 6.123.
    EXPECT_EQ(linhas(QStringLiteral("select canal, indiceautomacao, precovenda, tanque from bico where canal='03'")),
              QStringList{QStringLiteral("03 2 6.123 1")});

    EXPECT_TRUE(postos::tanqueTemBicos(c, 1));
    const int novo = postos::incluirTanque(c, QStringLiteral("D1"), C("5000"));
    EXPECT_FALSE(postos::tanqueTemBicos(c, novo));
    EXPECT_EQ(postos::itensTanques(c),
              (QStringList{QStringLiteral("1-GASOLINA COMUM"), QStringLiteral("2-OLEO DIESEL"),
                           QStringLiteral("%1-OLEO DIESEL").arg(novo)}));
    // Changing a tank that does not exist is reported by the return value.
    EXPECT_FALSE(postos::alterarTanque(c, 999, QStringLiteral("G1"), C("1")));
}

TEST_F(PostosTest, ComandosDeModoETextosDaResposta)
{
    struct Caso {
        const char* modo;
        const char* resposta;
    } casos[] = {{"Liberar", "Bico 01 liberado para abastecimentos!"},
                 {"Bloquear", "Bico 01 bloqueado!"},
                 {"Autorizar", "Autorizado o abastecimento do bico 01"},
                 {"Outro", "Dados enviados com sucesso!"}};
    // A mode outside the three known ones gets the general text. Failures also come back as text,
    // the name of the error, so the caller can show either result directly.
    for (const Caso& k : casos)
        EXPECT_EQ(postos::enviarModo(ctl, QString::fromLatin1(k.modo), QStringLiteral("01")), QString::fromUtf8(k.resposta));
    EXPECT_EQ(postos::enviarModo(ctl, QStringLiteral("Liberar"), QStringLiteral("77")), QStringLiteral("ErroCodBico"));
    ctl.definirFalha(bombas::Falha::SemResposta);
    EXPECT_EQ(postos::enviarModo(ctl, QStringLiteral("Bloquear"), QStringLiteral("01")), QStringLiteral("ErroTimeout"));
}

TEST_F(PostosTest, ItensDaVendaComTotalCortadoNoCentavo)
{
    EXPECT_EQ(postos::totalDoItem(C("20"), C("5.899")), C("117.98"));
    EXPECT_EQ(postos::totalDoItem(C("3.333"), C("4.999")), C("16.66")); // 16.661667
    // 0.001 litre at 5.899 is 0.005899, less than a cent, and the cut leaves zero.
    EXPECT_EQ(postos::totalDoItem(C("0.001"), C("5.899")), Currency());
    Connection& c = _dmp().ConnecDmp;
    // One leftover row for this workstation, which must be removed before the new items are
    // written, and one for another workstation, which must survive.
    c.exec(QStringLiteral("insert into vendas (id, codigo, produto) values ('10.0.0.1', 'X', 'RESTO DE OUTRA VENDA'), "
                          "('10.0.0.2', 'Y', 'OUTRA ESTACAO')"));
    // Only the first two rows belong to the sale. The third is not selected and the fourth belongs
    // to 10.0.0.2.
    c.exec(QStringLiteral("insert into abastecimento (canal, registro, totallitros, pu, totaldinheiro, ip, codigofilial, "
                          "selecionado, data, hora) values ('01', 1, 20, 5.899, 117.98, '10.0.0.1', '00001', 'S', "
                          "'2026-12-15', '09:00'), ('02', 2, 3.333, 4.999, 16.67, '10.0.0.1', '00001', 'S', "
                          "'2026-12-15', '09:01'), ('02', 3, 1, 4.999, 5, '10.0.0.1', '00001', 'N', '2026-12-15', "
                          "'09:02'), ('02', 4, 1, 4.999, 5, '10.0.0.2', '00001', 'S', '2026-12-15', '09:03')"));
    const postos::VendaAbastecimentos v = postos::gravarItensVenda(c, glb_ip, QStringLiteral("001"));
    // Stops the test if the count is wrong, because itens[1] is read below.
    ASSERT_EQ(v.itens.size(), 2u);
    EXPECT_EQ(v.total, C("134.64"));
    // The pump's own amount, 16.67, is kept beside the item's 16.66. The sale's total adds up the
    // cut items, 117.98 and 16.66.
    EXPECT_EQ(v.itens[1].totalBomba, C("16.67"));
    EXPECT_EQ(linhas(QStringLiteral("select id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, total, "
                                    "vendedor, tipo from vendas order by id, nrcontrole")),
              (QStringList{QStringLiteral("10.0.0.1 1 00001 G1 GASOLINA COMUM 20.00000 5.89900 117.98 001 0 - Produto"),
                           QStringLiteral("10.0.0.1 2 00001 D1 OLEO DIESEL 3.33300 4.99900 16.66 001 0 - Produto"),
                           QStringLiteral("10.0.0.2 0  Y OUTRA ESTACAO 0.00000 0.00000 0.00 000 ")}));
}

} // namespace postostest
