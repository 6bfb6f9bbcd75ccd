// The pharmacy price table: its lines read at their positions, the first load of an empty head office,
// the update by code or barcode, the new medicines, and the screen driven with clicks.

#include "platform/files/Paths.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/AbcFarma.h"
#include "products/screens/T_frmAbcFarma.h"
#include "products/tests/ListagensApoio.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace abcfarma_teste {

using namespace testkit;

namespace {

// Text of one table line, field by field, as it stands in the file. Amounts are digits with no
// decimal point, the last two being decimals: custo 00000002000 reads as 20.00. The defaults make
// a line that reads without error, so a test changes just the field it is about.
struct Campos {
    QString codigo = QStringLiteral("000123");
    QString laboratorio = QStringLiteral("LAB BOM");
    QString nome = QStringLiteral("DIPIRONA");
    QString apresentacao = QStringLiteral("500MG 10 COMP");
    QString custo = QStringLiteral("00000002000");
    QString embalagem = QStringLiteral("00000003000");
    QString unitario = QStringLiteral("00000000250");
    QString unidades = QStringLiteral("10");
    QString ipi = QStringLiteral("00150");
    QString flag = QStringLiteral("T");
    QString barras = QStringLiteral("7891000000001");
    QString generico = QStringLiteral("GEN");
    QString principio = QStringLiteral("DIPIRONA SODICA");
};

// A line of the table with the fields at their positions.
QString linha(const Campos& c)
{
    // The line is 338 blanks because the last field starts at 209 and is 130 wide: 209 + 130 - 1 =
    // 338. Columns that no field covers stay blank.
    QString l(338, u' ');
    // Positions count from 1, hence de - 1. The value is padded or cut to exactly largura, so the
    // replacement keeps the line's length; a shorter or longer value would shift every field after
    // it.
    auto por = [&l](int de, int largura, const QString& v) {
        l.replace(de - 1, largura, v.leftJustified(largura, u' ', true));
    };
    por(4, 6, c.codigo);
    por(17, 30, c.laboratorio);
    por(47, 45, c.nome);
    por(92, 45, c.apresentacao);
    por(137, 11, c.custo);
    por(148, 11, c.embalagem);
    por(159, 11, c.unitario);
    // The unit price ends at 159 + 11 - 1 = 169, so column 170 stays blank before the units.
    por(171, 2, c.unidades);
    por(173, 5, c.ipi);
    por(186, 1, c.flag);
    por(187, 13, c.barras);
    por(200, 3, c.generico);
    por(209, 130, c.principio);
    return l;
}

} // namespace

// Each case changes the default line, reads it and compares the derived amounts. The fields that
// are copied rather than calculated are checked once, after the loop, and the lines that must be
// refused come last.
TEST(AbcFarmaLinha, ValuesByCase)
{
    // The amounts are compared as text with two decimals, in the order sale price, cost, unit
    // price. Swapping two columns in a row would still compile, as all are plain strings.
    struct Caso {
        const char* nome;
        std::function<void(Campos&)> muda;
        const char* precovenda;
        const char* custo;
        const char* precounidade;
        const char* descricao; // nullptr: not checked
    };
    // In the first case 250 reads as 2.50 for both the sale and the unit price, and the package
    // cost of 20.00 is divided by 10 units to give 2.00.
    const Caso casos[] = {
        {"unit price divides the cost", [](Campos&) {}, "2.50", "2.00", "2.50", "DIPIRONA 500MG 10 COMP"},
        {"unit price 0: package price, cost whole",
         [](Campos& c) {
             // With the unit price at zero the sale price comes from the package price, 1250
             // giving 12.50. The cost then stays at 20.00 although the units are still 10.
             c.unitario = QStringLiteral("00000000000");
             c.embalagem = QStringLiteral("00000001250");
         },
         "12.50", "20.00", "0.00", nullptr},
        {"units 00: cost whole", [](Campos& c) { c.unidades = QStringLiteral("00"); }, "2.50", "20.00", "2.50",
         nullptr},
        {"units not a number: cost whole", [](Campos& c) { c.unidades = QStringLiteral("XX"); }, "2.50", "20.00",
         "2.50", nullptr},
        {"cost rounded half up",
         [](Campos& c) {
             // 25 reads as 0.25, and 0.25 / 2 = 0.125 must become 0.13; cutting the third decimal
             // would give 0.12.
             c.custo = QStringLiteral("00000000025");
             c.unidades = QStringLiteral("02");
         },
         "2.50", "0.13", "2.50", nullptr},
        {"leading blanks of the name", [](Campos& c) { c.nome = QStringLiteral("   AAS"); }, "2.50", "2.00", "2.50",
         "AAS 500MG 10 COMP"},
        {"description cut at 50",
         [](Campos& c) {
             // This name has 43 characters; with the joining space that makes 44, so 6 characters
             // of the presentation fit, "APRESE". The name's padding up to its 45 columns must be
             // dropped before joining, or fewer would fit.
             c.nome = QStringLiteral("NOME MUITO LONGO DE UM MEDICAMENTO QUALQUER");
             c.apresentacao = QStringLiteral("APRESENTACAO LONGA");
         },
         "2.50", "2.00", "2.50", "NOME MUITO LONGO DE UM MEDICAMENTO QUALQUER APRESE"},
    };
    for (const Caso& k : casos) {
        // A fresh record for each case keeps one case's change from reaching the next.
        Campos c;
        k.muda(c);
        const abcfarma::Medicamento m = abcfarma::ler(linha(c));
        EXPECT_EQ(m.precovenda.toString(2), QString::fromLatin1(k.precovenda)) << k.nome;
        EXPECT_EQ(m.custo.toString(2), QString::fromLatin1(k.custo)) << k.nome;
        EXPECT_EQ(m.precounidade.toString(2), QString::fromLatin1(k.precounidade)) << k.nome;
        // The wholesale price follows the unit price and not the sale price: in the case with unit
        // price 0 it is 0.00 while the sale price is 12.50.
        EXPECT_EQ(m.precoatacado, m.precounidade) << k.nome;
        EXPECT_EQ(m.ipi.toString(2), QStringLiteral("1.50")) << k.nome;
        EXPECT_LE(m.descricao.size(), 50) << k.nome;
        // The presentation as read: its blanks stay, up to the 50 characters.
        if (k.descricao)
            EXPECT_EQ(m.descricao.trimmed(), QString::fromLatin1(k.descricao)) << k.nome;
    }
    const abcfarma::Medicamento m = abcfarma::ler(linha(Campos{}));
    EXPECT_EQ(m.codigo, QStringLiteral("000123"));
    // The manufacturer keeps the padding of its 30 columns, so code that compares it with a
    // registered name has to allow for the blanks.
    EXPECT_EQ(m.fabricante, QStringLiteral("LAB BOM").leftJustified(30));
    EXPECT_EQ(m.codigobarras, QStringLiteral("7891000000001"));
    EXPECT_EQ(m.generico, QStringLiteral("GEN"));
    EXPECT_EQ(m.princativo.trimmed(), QStringLiteral("DIPIRONA SODICA"));
    // A blank or non-numeric amount fails the whole line.
    for (auto muda : std::vector<std::function<void(Campos&)>>{[](Campos& c) { c.unitario = QString(); },
                                                               [](Campos& c) { c.custo = QStringLiteral("12,50"); },
                                                               [](Campos& c) { c.ipi = QStringLiteral("ABCDE"); },
                                                               [](Campos& c) {
                                                                   // The unit price is zeroed here so that the sale
                                                                   // price depends on the package price; the blank
                                                                   // package price then fails the line.
                                                                   c.unitario = QStringLiteral("00000000000");
                                                                   c.embalagem = QString();
                                                               }}) {
        Campos c;
        muda(c);
        EXPECT_THROW(abcfarma::ler(linha(c)), std::invalid_argument);
    }
}

// Fixture for the loads and for the screen: a temporary home holds the table file, and ANA is the
// logged-in operator with the administrator right.
class AbcFarmaTeste : public listagens_teste::ListagensTeste {
protected:
    void SetUp() override
    {
        ListagensTeste::SetUp();
        // The screen finds the table file under the home folder, so it is pointed at the temporary
        // one before a test opens the screen.
        paths::setHomeForTests(home.path());
        testkit::clearTables({"fabricantes", "senhas"});
        // The name must match the senhas row inserted next; the screen's right to work is tested
        // by changing administrador on that row.
        glb_operador = QStringLiteral("ANA");
        c.exec(
            QStringLiteral("insert into senhas (operador, codigofilial, administrador) values ('ANA', '00001', 'S')"));
        // The total accumulates, and the first load is checked against an exact sum, so it has to
        // start from zero.
        relogio::zerarTotalEsperado();
    }
    // Writes the table where the screen looks for it, replacing an earlier one. Latin-1 gives one
    // byte per character, which keeps the byte columns equal to the character positions.
    void arquivo(const QList<Campos>& linhas)
    {
        QDir(home.path()).mkpath(QStringLiteral("c/abcfarma"));
        QFile f(home.filePath(QStringLiteral("c/abcfarma/tabela.txt")));
        // A fatal assertion in a helper leaves the helper and not the test, which would go on
        // without a table file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const Campos& l : linhas)
            f.write(linha(l).toLatin1() + "\r\n");
    }
    QString s(const QString& sql) { return c.scalar(sql).toString(); }
    // A line that differs from the default in code, barcode, name and, if given, manufacturer;
    // prices, units and flag stay as in Campos.
    static Campos med(const char* codigo, const char* barras, const char* nome, const char* lab = "LAB BOM")
    {
        Campos k;
        k.codigo = QString::fromLatin1(codigo);
        k.barras = QString::fromLatin1(barras);
        k.nome = QString::fromLatin1(nome);
        k.laboratorio = QString::fromLatin1(lab);
        return k;
    }
    QTemporaryDir home;
};

// The three operations run on the same products in sequence, so the rows left by one are the
// starting point of the next.
TEST_F(AbcFarmaTeste, FirstLoadThenUpdateThenNewProducts)
{
    // A zero cost is a valid number, so this medicine is registered. Its margin cannot be
    // calculated over a zero cost and is expected as 0.00.
    Campos semCusto = med("000003", "7890000000003", "GLICOSE", "OUTRO LAB");
    semCusto.custo = QStringLiteral("00000000000");
    // Blanks are not read as zero: this line fails in each of the three operations below, and the
    // good lines beside it still go through.
    Campos ruim = med("000004", "7890000000004", "RUIM");
    ruim.unitario = QStringLiteral("   ");
    c.exec(QStringLiteral("insert into fabricantes (codigofilial, empresa) values ('00001', 'LAB BOM')"));
    const QStringList linhas = {linha(med("000001", "7890000000001", "D'AGUA")),
                                linha(med("000002", "7890000000002", "AAS")), linha(semCusto), linha(ruim)};
    const auto r = abcfarma::primeiroCadastro(c, linhas, QStringLiteral("00001"), {});
    EXPECT_EQ(r.contadores.cadastrados, 3);
    EXPECT_EQ(r.contadores.erros, 1);
    EXPECT_FALSE(r.erroFabricantes);
    // 20 for each of the three medicines registered plus a single 500, 560 in all; the line in
    // error adds nothing.
    EXPECT_EQ(relogio::totalEsperado(), 3 * 20 + 500);
    // The rows are joined in code order so that one comparison covers them all. The margin is
    // taken over the cost: (2.50 - 2.00) / 2.00 = 25.00.
    EXPECT_EQ(
        s(QStringLiteral("select group_concat(concat(codigo, '|', trim(descricao), '|', precovenda, '|', custo, '|', "
                         "precounidade, '|', precoatacado, '|', ipi, '|', icms, '|', situacao, '|', origem, '|', "
                         "margemlucro) order by codigo separator ';') from produtos")),
        QStringLiteral("000001|D'AGUA 500MG 10 COMP|2.50|2.00000|2.50|2.50|1.50|17.00|Normal|0 - Nacional|25.00;"
                       "000002|AAS 500MG 10 COMP|2.50|2.00000|2.50|2.50|1.50|17.00|Normal|0 - Nacional|25.00;"
                       "000003|GLICOSE 500MG 10 COMP|2.50|0.00000|2.50|2.50|1.50|17.00|Normal|0 - Nacional|0.00"));
    EXPECT_EQ(s(QStringLiteral("select detalhetecnico from produtos where codigo = '000001'")).trimmed(),
              QStringLiteral("Principio ativo...: DIPIRONA SODICA"));
    // Only the manufacturer not yet registered is added.
    EXPECT_EQ(s(QStringLiteral("select group_concat(trim(empresa) order by empresa separator ';') from fabricantes")),
              QStringLiteral("LAB BOM;OUTRO LAB"));

    // Update by barcode: one row even when two share the barcode; the last cost and price kept.
    c.exec(QStringLiteral("update produtos set codigobarras = '7890000000001' where codigo = '000002'"));
    // Code 000009 is not registered, so this line can find a product only by its barcode, which
    // two products now share.
    Campos novo = med("000009", "7890000000001", "X");
    novo.unitario = QStringLiteral("00000000500");
    const auto u = abcfarma::atualizar(c, {linha(novo), linha(ruim)}, abcfarma::Chave::CodigoBarras, {});
    EXPECT_EQ(u.atualizados, 2);
    EXPECT_EQ(u.erros, 1);
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtos where precovenda = 5")), QStringLiteral("1"));
    // The previous price and cost move to ultpreco and ultcusto, and the margin is recalculated
    // with the new price: (5.00 - 2.00) / 2.00 = 150.00.
    EXPECT_EQ(s(QStringLiteral("select concat(ultpreco, '|', ultcusto, '|', margemlucro) from produtos "
                               "where precovenda = 5")),
              QStringLiteral("2.50|2.00000|150.00"));
    // By code.
    novo.codigo = QStringLiteral("000003");
    // The line still carries the barcode of other products; with the code as key, 000003 is the
    // one that changes.
    abcfarma::atualizar(c, {linha(novo)}, abcfarma::Chave::Codigo, {});
    EXPECT_EQ(s(QStringLiteral("select precovenda from produtos where codigo = '000003'")), QStringLiteral("5.00"));

    // New products: only flag "T"; a registered barcode is an error; a bad line is reported.
    Campos semFlag = med("000010", "7890000000010", "SEM FLAG");
    semFlag.flag = QStringLiteral("F");
    QStringList falhas;
    // One line for each outcome: registered, passed over for its flag, refused for its barcode,
    // unreadable. The refused barcode goes to erros and the unreadable line to the callback, so
    // each tally ends at 1.
    const auto n = abcfarma::cadastrarNovos(c,
                                            {linha(med("000011", "7890000000011", "NOVO")), linha(semFlag),
                                             linha(med("000012", "7890000000001", "JA")), linha(ruim)},
                                            QStringLiteral("00001"), {}, [&](const QString& e) { falhas << e; });
    EXPECT_EQ(n.novos, 1);
    EXPECT_EQ(n.erros, 1);
    EXPECT_EQ(falhas.size(), 1);
    // Three products from the first load plus the new one.
    EXPECT_EQ(s(QStringLiteral("select count(*) from produtos")), QStringLiteral("4"));
}

TEST_F(AbcFarmaTeste, ScreenLoadsAnEmptyHeadOfficeWithClicks)
{
    // Two manufacturers, so that the laboratory count can be checked as well as the medicine
    // count.
    arquivo({med("000001", "7890000000001", "DIPIRONA"), med("000002", "7890000000002", "AAS", "LAB DOIS")});
    Responder r;
    T_frmAbcFarma t;
    mostrar(t);
    EXPECT_EQ(t.lblCadastrados->text(), QStringLiteral("0"));
    EXPECT_TRUE(t.btCadastro->isEnabled());
    clicar(t, QStringLiteral("1º Cadastro ítens ABC Farma"));
    // The order matters: the manufacturers are reported before the medicines.
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Fabricantes cadastrados com sucesso !"),
                                      QStringLiteral("Medicamentos cadastrados com sucesso !")}));
    EXPECT_EQ(t.lblCadastrados->text(), QStringLiteral("2"));
    EXPECT_EQ(t.lblLaboratorios->text(), QStringLiteral("2"));
    // The load has just created products, and the first registration is for an empty head office,
    // so its button goes off without the screen being reopened.
    EXPECT_FALSE(t.btCadastro->isEnabled());
    EXPECT_FALSE(t.pnlAguarde->isVisible());
    r.clear();
    clicar(t, QStringLiteral("Atualizar ítens ABC Farma"));
    EXPECT_EQ(r.texts(), QStringList({QStringLiteral("Atualização completa !")}));
    // The file has not changed since the load, so lines whose values already match are counted as
    // updated too.
    EXPECT_EQ(t.lblAtualizados->text(), QStringLiteral("2"));

    // Without the file: the message, and the buttons come back.
    QFile::remove(home.filePath(QStringLiteral("c/abcfarma/tabela.txt")));
    r.clear();
    clicar(t, QStringLiteral("Cadastrar produtos novos"));
    ASSERT_EQ(r.messages().size(), 1u);
    EXPECT_TRUE(r.lastText().startsWith(QStringLiteral("Não foi possível ler o arquivo da tabela ABC Farma")))
        << r.lastText().toStdString();
    EXPECT_TRUE(t.btNovos->isEnabled());
    EXPECT_FALSE(t.pnlAguarde->isVisible());
}

TEST_F(AbcFarmaTeste, ScreenRefusesOperatorsWithoutTheRightAndLoadsOverProducts)
{
    c.exec(QStringLiteral("update senhas set administrador = 'N'"));
    Responder r;
    {
        // The inner block closes this screen before the right is given back; the second screen
        // then starts afresh.
        T_frmAbcFarma t;
        mostrar(t);
        EXPECT_EQ(r.lastText(), QStringLiteral("Você não tem acesso a esta ferramenta !"));
        EXPECT_FALSE(t.btCadastro->isVisible());
        EXPECT_FALSE(t.btAtualizar->isVisible());
        EXPECT_FALSE(t.btNovos->isVisible());
    }
    c.exec(QStringLiteral("update senhas set administrador = 'S'"));
    produto(QStringLiteral("1"), QStringLiteral("A"));
    produto(QStringLiteral("2"), QStringLiteral("B"));
    T_frmAbcFarma t;
    mostrar(t);
    EXPECT_FALSE(t.btCadastro->isEnabled());
    r.clear();
    // The handler is called directly because a disabled button takes no clicks. It makes its own
    // check for existing products and does not rely on the button's state.
    t.btCadastroClick();
    EXPECT_EQ(r.lastText(), QStringLiteral("A T E N Ç Ã O !!!\r\n\r\nNão será possível cadastrar, porque existem "
                                           "produtos já cadastrados! "));
}

} // namespace abcfarma_teste
