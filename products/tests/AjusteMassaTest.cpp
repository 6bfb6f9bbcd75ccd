// The mass adjustment: the columns each block writes into the marked products of the branch (other
// branches and unmarked products untouched), the summary and its audit row, a failure that leaves
// nothing, the rules of the lists, and the window reached from the register by keys and clicks.

#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/Sessao.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "products/AjusteMassa.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_frmAjustaCadastro.h"
#include "products/tests/EstoqueFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace ajuste_massa_test {

using namespace testkit;

// Applies mass adjustments to a small set of products and compares the columns before and after.
// Products '1' and '2' of branch '00001' are marked and '3' is not, while a marked copy of '1'
// sits in produtosfilial for '00002'; the last two are the controls that must not change. Some
// tests call ajusteMassa::aplicar directly and others go through the windows, but the database
// checks all read through colunas() and auditoria(). SetUp must have marked the products before an
// adjustment runs, since the marks decide which rows are written.
class AjusteMassaTest : public estoque_teste::EstoqueTeste {
public:
    void SetUp() override
    {
        // This override replaces the base version, so without the explicit call the base fixture's
        // own preparation would not run.
        EstoqueTeste::SetUp();
        testkit::clearTables({"grupos", "subgrupos", "nfoperacao", "tabelacstpiscofins"});
        c.exec(QStringLiteral("insert into grupos (grupo) values ('BEBIDAS')"));
        c.exec(QStringLiteral("insert into subgrupos (grupo, subgrupo) values ('BEBIDAS', 'SUCOS')"));
        // One operation of type 'E' and two of type 'S', so the entry list must end up with one
        // item and the exit list must show 5.405 second.
        c.exec(QStringLiteral("insert into nfoperacao (codigo, descricao, tipo) values ('1.102', 'COMPRA', 'E'), "
                              "('5.102', 'VENDA', 'S'), ('5.405', 'VENDA ST', 'S')"));
        for (const char* cod : {"1", "2", "3"})
            produto(QLatin1String(cod), QStringLiteral("PRODUTO ") + QLatin1String(cod), "1");
        produto(QStringLiteral("1"), QStringLiteral("PRODUTO 1"), "1", QStringLiteral("produtosfilial"),
                QStringLiteral("00002"));
        c.exec(QStringLiteral("update produtos set marcado = 'X' where codigo in ('1', '2')"));
        // The branch row is marked too, which proves that a mark alone is not enough: an
        // adjustment made from '00001' must still leave it as it was.
        c.exec(QStringLiteral("update produtosfilial set marcado = 'X'"));
    }
    // Builds one string for the whole table, such as '1:22030000/22,2:22030000/22,3:/'. An empty
    // column keeps its place between the slashes, but concat_ws skips NULL, so a NULL would
    // shorten the text and fail the comparison. The order by keeps the result stable.
    QString colunas(const QString& cols, const QString& tabela = QStringLiteral("produtos"))
    {
        return s(QStringLiteral("select group_concat(concat(codigo, ':', concat_ws('/', %1)) order by codigo) from %2")
                     .arg(cols, tabela));
    }
    // Lists the audit rows from oldest to newest, with fields parted by bars. The coalesce calls
    // matter because concat_ws drops NULL values, which would move the later fields one place to
    // the left.
    QStringList auditoria()
    {
        QStringList r;
        const DataSet d = c.select(QStringLiteral(
            "select concat_ws('|', usuario, acao, coalesce(codigoproduto, ''), coalesce(observacao, '')) "
            "from auditoria where tabela = 'Produtos' order by id"));
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.value(i, 0).toString();
        return r;
    }
};

// Runs each block by itself, so that a column written by the wrong block shows up in its case.
// Only the group case fills two blocks, and it must give two summary lines.
TEST_F(AjusteMassaTest, BlocosPorCaso)
{
    struct Caso {
        const char* nome;
        ajusteMassa::Ajuste a;
        QString colunas, antes, depois, sumario;
    };
    // These start blank, and a block left blank is skipped. The one called nada stays that way
    // throughout and must change no column.
    ajusteMassa::Ajuste ncm, icms, pis, cofins, cfop, grupo, nada;
    ncm.ncm = QStringLiteral("22030000");
    // Only the code at the front of each list text is stored: '1' as the origin and '40' as the
    // tax code. The blank amount is written as 0.00, while 12.5 and 35.125 take the scale of their
    // columns.
    icms.icms = ajusteMassa::Icms{QStringLiteral("1 - Estrangeira - Importacao Direta"), QStringLiteral("40 - Isenta"),
                                  Currency(), Currency::fromString(u"12.5"), Currency::fromString(u"35.125")};
    // The codes come in the order output, input, and the two rates follow in the same order, so
    // the 1.65 lands in pisentrada and pis stays 0.000. Of '101-AGUA' only '101' is stored.
    pis.pis = ajusteMassa::PisCofins{QStringLiteral("06|Operação Tributável a Alíquota Zero"),
                                     QStringLiteral("70|Operação de Aquisição sem Direito a Crédito"), Currency(),
                                     Currency::fromString(u"1.65"), QStringLiteral("101-AGUA")};
    // The text after the bar does not matter, hence the 'x'. The entry '000 -' is stored as '000'
    // rather than as an empty value.
    cofins.cofins =
        ajusteMassa::PisCofins{QStringLiteral("01|Operação Tributável com Alíquota Básica"), QStringLiteral("50|x"),
                               Currency::fromString(u"7.6"), Currency::fromString(u"7.6"), QStringLiteral("000 -")};
    // The code is what stands before the space: '1.102' and '5.405' are stored without their
    // descriptions.
    cfop.cfopEntrada = QStringLiteral("1.102 COMPRA");
    cfop.cfopSaida = QStringLiteral("5.405 VENDA ST");
    grupo.grupo = QStringLiteral("BEBIDAS");
    grupo.subgrupo = QStringLiteral("SUCOS");
    const Caso casos[] = {
        {"NCM", ncm, QStringLiteral("ncm, ncmespecie"), QStringLiteral("/"), QStringLiteral("22030000/22"),
         QStringLiteral("Alterando NCM e Espécie NCM...    Produtos alterados: 2")},
        {"ICMS", icms, QStringLiteral("tributacao, origem, icms, icmsst, percentualmargvlradicmsst"),
         QStringLiteral("00/0/0.00/0.00/0.000"), QStringLiteral("40/1/0.00/12.50/35.125"),
         QStringLiteral("Alterando ICMS...    Produtos alterados: 2")},
        {"PIS", pis, QStringLiteral("tributacaopis, pis, cstpisentrada, pisentrada, codigosuspensaopis"),
         QStringLiteral("/0.000//0.000/"), QStringLiteral("06/0.000/70/1.650/101"),
         QStringLiteral("Alterando PIS...    Produtos alterados: 2")},
        {"COFINS", cofins,
         QStringLiteral("tributacaocofins, cofins, cstcofinsentrada, cofinsentrada, codigosuspensaocofins"),
         QStringLiteral("/0.000//0.000/"), QStringLiteral("01/7.600/50/7.600/000"),
         QStringLiteral("Alterando COFINS...    Produtos alterados: 2")},
        {"CFOP", cfop, QStringLiteral("cfopentrada, cfopsaida"), QStringLiteral("/"), QStringLiteral("1.102/5.405"),
         QStringLiteral("Alterando CFOP...    Produtos alterados: 2")},
        {"grupo e subgrupo", grupo, QStringLiteral("grupo, subgrupo"), QStringLiteral("/"),
         QStringLiteral("BEBIDAS/SUCOS"),
         QStringLiteral("Alterando GRUPO...    Produtos alterados: 2\nAlterando SUBGRUPO...    Produtos alterados: 2")},
        {"nenhum bloco", nada, QStringLiteral("ncm"), QStringLiteral(""), QStringLiteral(""), QString()},
    };
    for (const Caso& k : casos) {
        // Leaves the audit table empty for each case, so exactly one row is expected after the
        // first run.
        testkit::clearTables({"auditoria"});
        const QString antes = colunas(k.colunas);
        EXPECT_EQ(ajusteMassa::aplicar(c, sessaoAtual(), k.a), k.sumario) << k.nome;
        // Products 1 and 2 must show the new values and product 3 the old ones; for CFOP this
        // reads '1:1.102/5.405,2:1.102/5.405,3:/'.
        EXPECT_EQ(colunas(k.colunas), QStringLiteral("1:%1,2:%1,3:%2").arg(k.depois, k.antes)) << k.nome;
        EXPECT_EQ(colunas(k.colunas, QStringLiteral("produtosfilial")), QStringLiteral("1:") + k.antes) << k.nome;
        // Checked before the second run, which writes to the audit table again. With no block
        // chosen the row is still written, with an empty note after the last bar.
        EXPECT_EQ(auditoria(), QStringList{QStringLiteral("ANA|Ajuste em massa|filtro|") + k.sumario}) << k.nome;
        // A second run counts the rows matched, changed or not.
        EXPECT_EQ(ajusteMassa::aplicar(c, sessaoAtual(), k.a), k.sumario) << k.nome;
        // The last case reads ncm as well and expects it blank, so what the first case wrote must
        // be removed. The other columns are each read by one case only.
        c.exec(QStringLiteral("update produtos set ncm = '', ncmespecie = ''"));
    }
    // No product marked: every block reports 0.
    c.exec(QStringLiteral("update produtos set marcado = ''"));
    EXPECT_EQ(ajusteMassa::aplicar(c, sessaoAtual(), ncm),
              QStringLiteral("Alterando NCM e Espécie NCM...    Produtos alterados: 0"));
    // Zero decimals are dropped for display: 17.00 becomes '17' and 0 stays '0'.
    EXPECT_EQ(ajusteMassa::textoNumero(Currency::fromString(u"17.00")), QStringLiteral("17"));
    EXPECT_EQ(ajusteMassa::textoNumero(Currency::fromString(u"0")), QStringLiteral("0"));
}

// A statement failing after the first block: nothing written, no audit row.
TEST_F(AjusteMassaTest, FalhaNoMeioNaoGravaNada)
{
    // The trigger rejects an update only when the new subgroup is 'FALHA'. The NCM statement
    // therefore goes through and the subgroup statement raises the error, which gives a failure
    // halfway.
    c.exec(QStringLiteral("create trigger ajuste_falha before update on produtos for each row "
                          "if new.subgrupo = 'FALHA' then signal sqlstate '45000' set message_text = 'falha'; end if"));
    ajusteMassa::Ajuste a;
    a.ncm = QStringLiteral("22030000");
    a.subgrupo = QStringLiteral("FALHA");
    EXPECT_THROW(ajusteMassa::aplicar(c, sessaoAtual(), a), DbError);
    // EXPECT_THROW lets the test go on when it fails, so the trigger is dropped in that case too
    // and cannot disturb later tests. Dropping it also commits any transaction still open on the
    // connection, so an NCM update that had not been rolled back would show in the check below.
    c.exec(QStringLiteral("drop trigger ajuste_falha"));
    EXPECT_EQ(colunas(QStringLiteral("ncm")), QStringLiteral("1:,2:,3:"));
    EXPECT_TRUE(auditoria().isEmpty());
}

// The rules of the lists while choosing.
TEST_F(AjusteMassaTest, RegrasDasListas)
{
    // This rate is what the PIS field must show once an output code that is taxed at the standard
    // rate is chosen.
    parametro("pis", "1.65");
    // Two natures for different codes: '101' belongs to '06' and '201' to '04' and '05'. With '06'
    // chosen, only the first may be offered.
    c.exec(QStringLiteral("insert into tabelacstpiscofins (codigosuspensao, cst, descricaoproduto) values "
                          "('101', '06', 'AGUA'), ('201', '04 05', 'OUTRO')"));
    Responder r;
    T_frmAjustaCadastro f;
    mostrar(f);
    // The preset depends on the type of company in filiais; the test that goes through the
    // register sets it to '7 - Simples' and expects the button enabled.
    EXPECT_FALSE(f.btSimples->isEnabled());
    EXPECT_EQ(f.cboCfopEntrada->count(), 1);
    EXPECT_EQ(f.cboCfopSaida->itemText(1), QStringLiteral("5.405 VENDA ST"));
    clicar(f.chkIcms);
    // Code 40 is exempt, so its rate field is locked; code 20 still carries a rate and opens the
    // field again.
    escolherComMouse(f.cboCst, QStringLiteral("40 - "));
    EXPECT_FALSE(f.txtIcms->isEnabled());
    escolherComMouse(f.cboCst, QStringLiteral("20 - "));
    EXPECT_TRUE(f.txtIcms->isEnabled());

    clicar(f.pis.caixa);
    // One choice has four effects: the rate goes to 0, the nature list opens, COFINS takes the
    // same code, and the natures are limited to those of '06'.
    escolherComMouse(f.pis.cstSaida, QStringLiteral("06|"));
    EXPECT_EQ(f.pis.aliquotaSaida->text(), QStringLiteral("0"));
    EXPECT_TRUE(f.pis.natureza->isEnabled());
    EXPECT_EQ(f.cofins.cstSaida->currentText().left(2), QStringLiteral("06"));
    clicarEm(f.pis.natureza);
    EXPECT_EQ(f.pis.natureza->count(), 2);
    EXPECT_EQ(f.pis.natureza->itemText(1), QStringLiteral("101-AGUA"));
    // Going back to '01' must undo the earlier choice: the rate comes from the parameter again,
    // and the nature is reset to '000 -' as well as locked, so '101' is not carried over.
    escolherComMouse(f.pis.cstSaida, QStringLiteral("01|"));
    EXPECT_EQ(f.pis.aliquotaSaida->text(), QStringLiteral("1.65"));
    EXPECT_FALSE(f.pis.natureza->isEnabled());
    EXPECT_EQ(f.pis.natureza->currentText(), QStringLiteral("000 -"));
    escolherComMouse(f.pis.cstSaida, QStringLiteral("05|"));
    EXPECT_TRUE(f.pis.natureza->isEnabled());
    EXPECT_TRUE(r.texts().isEmpty());

    // Input CSTs of outputs are refused; 70 zeroes the rate and is copied to COFINS.
    f.pis.aliquotaEntrada->setText(QStringLiteral("3"));
    escolherComMouse(f.pis.cstEntrada, QStringLiteral("70|"));
    EXPECT_EQ(f.pis.aliquotaEntrada->text(), QStringLiteral("0"));
    EXPECT_EQ(f.cofins.cstEntrada->currentText().left(2), QStringLiteral("70"));

    // A typed group that is not registered.
    escolherAba(f.PageControl1, QStringLiteral("Ajuste grupos"));
    clicar(f.chkGrupo);
    clicarEm(f.cboGrupo);
    digitar(QStringLiteral("nada"));
    // Typed text is turned into capitals before it is compared with the registered groups.
    EXPECT_EQ(f.cboGrupo->currentText(), QStringLiteral("NADA"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(r.lastText(), QStringLiteral("Grupo não cadastrado !"));
    // An editable combo box may pass its focus to the line edit inside it, so either one counts as
    // the focus having come back.
    EXPECT_TRUE(focado() == f.cboGrupo || focado() == f.cboGrupo->lineEdit());
}

// The main road: "Ajuste em massa" in the register, released by a supervisor; an NCM typed and the
// "Padrão Simples Nacional" preset; "Iniciar Alterações "; the summary.
TEST_F(AjusteMassaTest, PeloRegistro)
{
    acesso::setSenhaRapidaParaTestes(true);
    c.exec(QStringLiteral("insert into senhas (operador, codigofilial, gerente) values ('SUP', '00001', 'S')"));
    acesso::gravarSenha(c, QStringLiteral("SUP"), QStringLiteral("sup1"));
    // Makes the branch a Simples company, without which the preset button would be disabled.
    c.exec(QStringLiteral("update filiais set tipoempresa = '7 - Simples' where codigofilial = '00001'"));
    listar();
    Responder r;
    T_FrmProdutos f;
    f.modoPesquisa = false;
    mostrar(f);
    // Two windows follow one click: first the supervisor's release, then the adjustment window.
    // Their handlers are queued in that order, before the click that opens them.
    r.onDialog([](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("SUP"), QStringLiteral("sup1")); });
    QString sumario;
    r.onDialog([&](QDialog& d) {
        auto& a = dynamic_cast<T_frmAjustaCadastro&>(d);
        mostrar(a);
        EXPECT_TRUE(a.btSimples->isEnabled());
        clicar(a.chkNcm);
        clicarEm(a.txtNcm);
        digitar(QStringLiteral("22030000"));
        // The preset ticks the PIS and COFINS blocks itself. Only NCM was ticked by hand, which is
        // why the summary has three lines.
        clicar(a.btSimples);
        EXPECT_TRUE(a.pis.caixa->isChecked());
        clicar(a.btIniciar);
        // The summary is copied out while the window still exists, because the widget may be gone
        // once the handler has returned.
        sumario = a.memoSumario->toPlainText();
        clicar(a.btSair);
        return a.result();
    });
    escolherAba(f.PageControl1, QStringLiteral("Opções e ferramentas"));
    clicar(f.btnAjuste);
    EXPECT_EQ(sumario, QStringLiteral("Alterando NCM e Espécie NCM...    Produtos alterados: 2\n"
                                      "Alterando PIS...    Produtos alterados: 2\n"
                                      "Alterando COFINS...    Produtos alterados: 2"));
    EXPECT_EQ(r.texts().last(), QStringLiteral("Dados alterados com sucesso, para ver o relatório clique em sumário"));
    // The preset writes code 08 for output and 70 for input, with all rates at zero. Product 3
    // keeps its blanks and default zeros.
    EXPECT_EQ(colunas(QStringLiteral("ncm, ncmespecie, tributacaopis, pis, cstpisentrada, pisentrada, "
                                     "tributacaocofins, cofins, cstcofinsentrada, cofinsentrada")),
              QStringLiteral("1:22030000/22/08/0.000/70/0.000/08/0.000/70/0.000,"
                             "2:22030000/22/08/0.000/70/0.000/08/0.000/70/0.000,3:///0.000//0.000//0.000//0.000"));
    // Two rows are expected, one for entering the window and one for the adjustment. Both carry
    // ANA, although SUP gave the release.
    const QStringList a = auditoria();
    // Stops the test here if the count is wrong, since the lines below index into the list.
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0], QStringLiteral("ANA|Ajuste em massa||ANA acessou ajuste em massa"));
    EXPECT_TRUE(a[1].startsWith(QStringLiteral("ANA|Ajuste em massa|filtro|Alterando NCM")));
}

} // namespace ajuste_massa_test
