// The invoice entry's tax, batch, payment, transport and observation pages and the referenced NF-e,
// driven by a new user with the keyboard alone (the header and items typed first as their own tests do):
// a typed invoice gets a tax-rule preset, one item's
// ICMS, a batch for every item, its summary, cash and three instalments, a carrier and a vehicle, the
// standard observation, and as a complementary invoice the key of an authorised NF-e found by the
// locator; then it is generated. Further cases: the refusals and notices of the transport page, one
// item of two rows with the same control number, a preset of type "S", the preset window's CFOP box.

#include "invoices/Servicos.h"
#include "invoices/screens/T_frmCodOpFiscal.h"
#include "invoices/screens/T_frmLocalizarNfe.h"
#include "invoices/screens/T_frmNotaFiscal.h"
#include "invoices/tests/NotaJanelaFixture.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"
#include "platform/testkit/Usuario.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace nota_tributos_janela_test {

using namespace testkit;

// Tab until the named control has the focus, as a person does with the keyboard.
void irPara(const QString& nome)
{
    for (int i = 0; i < 150 && nomeFocado() != nome; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), nome);
}

// Tab to the tab bar of the pages, then the arrow keys until the tab of that caption is shown.
void aba(QTabWidget* abas, const QString& legenda)
{
    for (int i = 0; i < 150 && focado() != abas->tabBar(); ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(focado(), abas->tabBar());
    for (int i = 0; i < abas->count() && abas->tabText(abas->currentIndex()) != legenda; ++i)
        tecla(Qt::Key_Right);
    for (int i = 0; i < abas->count() && abas->tabText(abas->currentIndex()) != legenda; ++i)
        tecla(Qt::Key_Left);
    ASSERT_EQ(abas->tabText(abas->currentIndex()), legenda);
}

// Opens the list of the focused combo box with F4 and picks the entry that starts with the text.
void escolherPorTeclado(QComboBox* c, const QString& item)
{
    tecla(Qt::Key_F4);
    aguardar();
    QAbstractItemView* lista = c->view();
    ASSERT_TRUE(lista->isVisible());
    int alvo = -1;
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(item) && alvo < 0)
            alvo = i;
    ASSERT_GE(alvo, 0);
    tecla(Qt::Key_Home);
    for (int i = 0; i < alvo; ++i)
        tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    aguardar();
    ASSERT_TRUE(c->currentText().startsWith(item));
}

class NotaFiscalTributosJanelaTest : public notas_teste::NotaJanelaTeste {
protected:
    void SetUp() override
    {
        NotaJanelaTeste::SetUp();
        clearTables({"vendas", "caixas", "contdocs", "serienf", "clientes", "nfoperacao", "configfinanc", "filiais",
                     "produtos", "senhas", "contnfsaida", "vendanf", "cbd001", "cbd001det", "cbd001nref", "nfe012",
                     "cof", "transportadoras", "veiculos", "classefiscal", "infocomplementarnf"});
        emissorNFe();
        c.exec("update configfinanc set msgnotafiscal='OBRIGADO PELA PREFERENCIA' where codigofilial='00001'");
        c.exec("insert into nfoperacao (codigo, descricao, tipo, geraicms) values "
               "('5.102', 'VENDA DE MERCADORIA', 'S', 'S'), ('1.102', 'COMPRA', 'E', 'S')");
        c.exec("insert into clientes (codigo, nome, apelido, cpf, cnpj, endereco, numero, bairro, cep, cidade, estado, "
               "icms, cfopnfe) values (7, 'MERCADINHO BOM', 'BOMZINHO', '', '12345678000190', 'RUA A', '10', "
               "'CENTRO', '50100000', 'RECIFE', 'PE', 0, '5.102')");
        c.exec("insert into produtos (codigo, codigobarras, descricao, codigofilial, precovenda, custo, icms, "
               "tributacao, unidade, ncm, ncmespecie, tributacaopis, tributacaocofins, pis, cofins, codigofiscal) "
               "values ('1', '7891000000001', 'ARROZ', '00001', 10, 6, 17, '00', 'UN', '10063021', '00', '01', '01', "
               "1.65, 7.6, '010'), ('2', '7891000000002', 'FEIJAO', '00001', 20, 6, 17, '00', 'UN', '07133319', "
               "'00', '01', '01', 1.65, 7.6, '')");
        c.exec("insert into classefiscal (codigo, descricao, lei, lei2) values ('010', 'CESTA', 'ISENTO CONF. LEI "
               "ESTADUAL', 'ALIQUOTA INTERESTADUAL')");
        c.exec("insert into cof (descricao, tipo, operacao, serie, cfop, csticms, picms, picmsst, mvaicmsst, "
               "predbcicms, predbcicmsst, cstpis, ppis, cstcofins, pcofins, cstipi, pipi) values ('VENDA PADRAO', "
               "'S', 'Venda', '001', '5.102', '00 ', 18, 0, 0, 0, 0, '01', 1.65, '01', 7.6, '99', 0)");
        c.exec("insert into transportadoras (fantasia, razaosocial, cnpj, endereco, cidade, estado, inscricao) values "
               "('RAPIDO', 'RAPIDO TRANSPORTES LTDA', '11222333000181', 'RUA DO PORTO', 'RECIFE', 'PE', '999'), "
               "('SEM CNPJ', 'FULANO', '', 'RUA B', 'OLINDA', 'PE', '')");
        c.exec("insert into veiculos (idtransportadora, veiculo, placa, ANTT) select inc, 'TRUCK', 'KKK-1234', "
               "'ANTT77' from transportadoras where fantasia='RAPIDO'");
        c.exec("insert into nfe012 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, CbdStsRetCodigo, CbdNFEChaAcesso) "
               "values (12, '1', '00001', 100, '26261212345678000190550010000000121000000121'), "
               "(13, '1', '00001', 204, '26261212345678000190550010000000131000000131')");
        c.exec("insert into cbd001 (CbdNtfNumero, CbdNtfSerie, CbdCodigoFilial, cbdxnome_dest) values "
               "(12, '1', '00001', 'MERCADINHO BOM'), (13, '1', '00001', 'MERCADINHO BOM')");
        carregarConfiguracao();
        clienteEscolhido();
        operacaoEscolhida(QStringLiteral("5.102"));
        notas::telasExternas().monitorNFe = [](QWidget*) {};
    }
};

TEST_F(NotaFiscalTributosJanelaTest, UmNovoUsuarioCompletaANotaPeloTeclado)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "2"}, {"2", "3"}});
    ASSERT_EQ(w.liquido->text(), "80.00") << r.texts().join("|").toStdString();

    // A preset for every item, from the preset window closed on its first row.
    aba(w.PageControl1, "Tributos");
    irPara("btnCOF");
    r.onDialog([](QDialog& d) {
        mostrar(d);
        irPara("BitBtn6");
        tecla(Qt::Key_Return);
        return d.result();
    });
    tecla(Qt::Key_Return);
    EXPECT_TRUE(r.texts().contains("Aplicar as regras pré-definida na NF ?"));
    EXPECT_EQ(linhas("select concat_ws(' ', codigo, icms, cstpis, pis) from vendas order by inc"),
              QStringList({"1 18 01 1.650", "2 18 01 1.650"}));
    EXPECT_EQ(w.cboTipo->currentText(), "1-Saida");

    // The first item's ICMS, on the ICMS page entered with its first row copied into the edits.
    irPara("ItensNfepICMS");
    EXPECT_EQ(w.ItensNfepICMS->text(), "18.00");
    digitar("12");
    irPara("btnAlterarICMS");
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), "Confirma alteração de ICMS do ítem \rARROZ ?");
    EXPECT_EQ(linhas("select concat_ws(' ', codigo, icms, tributacao) from vendas order by inc"),
              QStringList({"1 12 00 ", "2 18 00 "}));
    auto* grade = w.grdICMS;
    EXPECT_EQ(grade->model()->index(0, 6).data().toString(), "2.40"); // vICMS of 20.00 at 12 %

    // A batch for every item.
    irPara("btnCOF");
    aba(w.PageControl1, "Lotes");
    irPara("txtLote");
    digitar("L-2026");
    irPara("btnLote2");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas("select distinct lote from vendas"), QStringList({"L-2026"}));

    // The summary.
    aba(w.PageControl1, "Tributos");
    irPara("grdICMS");
    aba(w.pgTributos, "Resumo de tributos");
    EXPECT_EQ(w.ttlNFEProd->text(), "80.00");
    EXPECT_EQ(w.ttlNFEICMS->text(), "13.20"); // 2.40 + 10.80
    EXPECT_EQ(w.ttlNFE->text(), "80.00");

    // Part in cash, the rest in three instalments.
    irPara("SpeedButton9");
    aba(w.PageControl1, "Pagamentos");
    irPara("txtDinheiro");
    digitar("20");
    irPara("btnAvista");
    tecla(Qt::Key_Return);
    irPara("txtParcel");
    digitar("3");
    irPara("btnPrazo");
    tecla(Qt::Key_Return);
    EXPECT_EQ(linhas("select concat_ws(' ', tipopagamento, valor, nrparcela) from caixas order by inc"),
              QStringList({"DH 20.00 ", "CR 20.00 1/3", "CR 20.00 2/3", "CR 20.00 3/3"}));
    EXPECT_EQ(w.DBGrid4->model()->rowCount(), 4);

    // A carrier and its vehicle.
    irPara("BitBtn2");
    aba(w.PageControl1, "Transporte");
    irPara("cbotipofrete");
    escolherPorTeclado(w.cbotipofrete, "0 - Por conta do emitente");
    irPara("cboTransp");
    digitar("RAPIDO");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(w.txtEndTransp->text(), "RUA DO PORTO");
    EXPECT_EQ(w.cfopTransp->currentText(), "5.353");
    irPara("cboVeic");
    EXPECT_EQ(w.cboVeic->count(), 1);
    digitar("TRUCK");
    tecla(Qt::Key_Tab);
    EXPECT_EQ(w.txtplaca->text(), "KKK-1234");
    EXPECT_EQ(w.txtANTT->text(), "ANTT77");

    // The standard observation: the legal text of the first item's class (same state) and the message.
    aba(w.PageControl1, "Observações");
    irPara("btObsPadrao");
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.memObs->toPlainText(), "ISENTO CONF. LEI ESTADUAL\nOBRIGADO PELA PREFERENCIA");

    // A complementary invoice referring to the authorised NF-e 12, found by the locator.
    aba(w.PageControl1, "Cabeçalho e destinatário");
    irPara("cbofinalidade");
    escolherPorTeclado(w.cbofinalidade, "2 - NF_e Complementar");
    ASSERT_TRUE(w.pnlNFeReferenciada->isVisible());
    irPara("BtnNFRefBuscar");
    QStringList listados;
    r.onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_frmLocalizarNfe&>(d);
        mostrar(f);
        EXPECT_EQ(nomeFocado(), "txtPesquisa");
        digitar("1");
        for (int i = 0; i < f.DBGrid1->model()->rowCount(); ++i)
            listados << f.DBGrid1->model()->index(i, 0).data().toString();
        irPara("Button1");
        tecla(Qt::Key_Return);
        return f.result();
    });
    tecla(Qt::Key_Return);
    EXPECT_EQ(listados, QStringList({"12"}));
    EXPECT_EQ(w.txtNFRefChaveAcesso->text(), "26261212345678000190550010000000121000000121");

    // Generated: the queue carries the referenced key, the carrier and the vehicle.
    irPara("btGerar");
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.result(), int(QDialog::Accepted)) << r.texts().join("|").toStdString();
    EXPECT_EQ(linhas("select CbdrefNFe from cbd001nref"),
              QStringList({"26261212345678000190550010000000121000000121"}));
    EXPECT_EQ(linhas("select count(*) from contnfsaida"), QStringList({"1"}));
    EXPECT_EQ(linhas("select concat_ws(' ', CbdmodFrete, CbdCNPJ_transp, CbdxNome_transp, CbdUF_transp, Cbdplaca, "
                     "CbdRNTC) from cbd001 where CbdNtfNumero=42"),
              QStringList({"0 11222333000181 RAPIDO PE KKK1234 ANTT77"}));
}

TEST_F(NotaFiscalTributosJanelaTest, TransporteRecusasEAvisos)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    escolherAba(w.PageControl1, "Transporte");
    // "9 - Sem frete" at start: the carrier's controls are off.
    EXPECT_FALSE(w.cboTransp->isEnabled());
    escolherComMouse(w.cbotipofrete, "2 - Por conta de terceiros");
    ASSERT_TRUE(w.cboTransp->isEnabled());
    // A name of no carrier, left with a click on another field.
    clicarEm(w.cboTransp);
    digitar("NINGUEM");
    clicarEm(w.txtEndTransp);
    EXPECT_EQ(r.lastText(), "Transportadora não encontrada !");
    // A carrier without CNPJ is taken with its notice.
    clicarEm(w.cboTransp);
    w.cboTransp->lineEdit()->selectAll();
    digitar("SEM CNPJ");
    clicarEm(w.txtEndTransp);
    EXPECT_EQ(r.lastText(), "CNPJ da transpotadora não foi informado no cadastro da mesma, nesse caso, as informações "
                            "referentes ao transportador na NF-e serão omitidas.");
    EXPECT_EQ(w.txtCidTransp->text(), "OLINDA");
    EXPECT_EQ(w.dadosNota().transportadora.inc,
              c.scalar("select inc from transportadoras where fantasia='SEM CNPJ'").toLongLong());
    // A vehicle the carrier does not have: the notice and the focus back.
    clicarEm(w.cboVeic);
    digitar("CARRETA");
    clicarEm(w.txtplaca);
    EXPECT_EQ(r.lastText(), "Veículo não está cadastrado!");
    EXPECT_EQ(nomeFocado(), "cboVeic");
    EXPECT_EQ(w.dadosNota().veiculo, 0);
    w.cboVeic->lineEdit()->selectAll();
    tecla(Qt::Key_Backspace);
    // A name retyped to no carrier forgets the one located before.
    clicarEm(w.cboTransp);
    w.cboTransp->lineEdit()->selectAll();
    digitar("OUTRA");
    clicarEm(w.txtEndTransp);
    EXPECT_EQ(w.dadosNota().transportadora.inc, 0);
    // The plate without its dash; a volume of 0 gives its notice.
    clicarEm(w.txtplaca);
    digitar("ABC-1234");
    clicarEm(w.txtVolume);
    EXPECT_EQ(w.txtplaca->text(), "ABC1234");
    w.txtVolume->selectAll();
    digitar("0");
    clicarEm(w.txtEspecieTransp);
    EXPECT_EQ(r.lastText(), "Com o valor de volume igual a 0, a informação referente a volumes não sairá na NF-e!");
    // Back to "9 - Sem frete": cleared and off, the volume data and weights cleared but editable.
    w.TotalFrete->setText("15.00");
    w.txtEspecieTransp->setText("CAIXA");
    escolherComMouse(w.cbotipofrete, "9 - Sem frete");
    EXPECT_FALSE(w.cboTransp->isEnabled());
    EXPECT_FALSE(w.TotalFrete->isEnabled());
    EXPECT_EQ(w.TotalFrete->text(), "0.00");
    EXPECT_EQ(w.txtplaca->text(), "");
    EXPECT_EQ(w.txtEspecieTransp->text(), "");
    EXPECT_TRUE(w.txtEspecieTransp->isEnabled());
    EXPECT_EQ(w.txtPesoTransp->text(), "");
    clicar(w, "&Sair");
}

TEST_F(NotaFiscalTributosJanelaTest, UmItemDeDuasLinhasComOMesmoControleEPresetDeSaida)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    // Two rows of one control number and code, as a copied document leaves them.
    c.exec("insert into vendas (id, nrcontrole, codigo, produto, total, icms, cfop, tributacao) values "
           "('EST1', 0, '1', 'ARROZ', 10, 17, '5.102', '00'), ('EST1', 0, '1', 'ARROZ', 30, 17, '5.102', '00')");
    w.AbrirItens();
    escolherComMouse(w.cboTipo, "0-Entrada");
    w.cboTipoChange();
    escolherAba(w.PageControl1, "Tributos");
    QTableView* g = w.grdICMS;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                      g->visualRect(g->model()->index(1, 0)).center());
    aguardar();
    EXPECT_EQ(w.ItensNfepICMS->text(), "17.00");
    clicarEm(w.ItensNfepICMS);
    w.ItensNfepICMS->selectAll();
    digitar("7");
    clicar(w, "Alterar");
    EXPECT_EQ(linhas("select concat_ws(' ', total, icms) from vendas order by inc"),
              QStringList({"10.00 17", "30.00 7"}));
    // The preset window: "Alterar" then the CFOP box shows the current item's CFOP.
    r.onDialog([](QDialog& d) {
        auto& f = dynamic_cast<T_frmCodOpFiscal&>(d);
        mostrar(f);
        EXPECT_EQ(f.cfopItem, "5.102");
        clicar(f, "Alterar");
        EXPECT_EQ(f.cboCfopAlteracao->currentText(), "5.102");
        clicarEm(f.cboCfopAlteracao);
        EXPECT_EQ(f.cboCfopAlteracao->currentText(), "5.102");
        clicar(f, "Fechar");
        return int(QDialog::Accepted);
    });
    clicar(w, "Aplicar C.O.F");
    // A preset of type "S" turns the entry invoice into an exit one; every item takes its rates.
    EXPECT_EQ(w.cboTipo->currentText(), "1-Saida");
    EXPECT_EQ(w.cboNaturezaOperacao->currentText(), "Venda");
    EXPECT_EQ(linhas("select distinct icms from vendas"), QStringList({"18"}));
    // PIS of every item with only the rate ticked: the situations stay.
    escolherAba(w.pgTributos, "PIS");
    clicarEm(w.chkAltCSTPIS);
    EXPECT_FALSE(w.chkAltCSTPIS->isChecked());
    clicarEm(w.ItensNfeCSTPIS);
    EXPECT_EQ(w.ItensNfeCSTPIS->itemText(0).left(2), "01");
    EXPECT_EQ(w.ItensNfeCSTPIS->count(), 10);
    w.ItensNfeCSTPIS->setEditText("49|Outras Operações de Saída");
    clicarEm(w.ItensNfepPIS);
    w.ItensNfepPIS->selectAll();
    digitar("0.65");
    clicar(w, "Alterar Todos");
    EXPECT_TRUE(r.texts().contains("Confirma alteração do PIS de TODOS os itens da NF ?"));
    EXPECT_EQ(linhas("select concat_ws(' ', pis, cstpis) from vendas order by inc"),
              QStringList({"0.650 01", "0.650 01"}));
    clicar(w, "&Sair");
}

TEST_F(NotaFiscalTributosJanelaTest, PresetIncluidoPeloTecladoNaJanelaDoMenu)
{
    Responder r;
    T_frmCodOpFiscal f;
    mostrar(f);
    irPara("BitBtn1");
    tecla(Qt::Key_Return);
    EXPECT_EQ(nomeFocado(), "txtDescricao");
    digitarEnter("devolucao");
    EXPECT_EQ(nomeFocado(), "cboTipo");
    tecla(Qt::Key_Down); // "Saída"
    tecla(Qt::Key_Down); // "Entrada"
    irPara("cboCfopAlteracao");
    EXPECT_EQ(f.cboCfopAlteracao->count(), 1); // the entry CFOPs only; the box empty from the menu
    EXPECT_EQ(f.cboCfopAlteracao->currentText(), "");
    digitar("1102");
    irPara("ItensNfeCSTPIS");
    EXPECT_EQ(f.ItensNfeCSTPIS->itemText(0).left(2), "50");
    irPara("btnIncluir");
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), "Confirma a inclusão");
    EXPECT_EQ(linhas("select concat_ws('|', descricao, tipo, cfop) from cof order by id"),
              QStringList({"VENDA PADRAO|S|5.102", "DEVOLUCAO|E|1102"}));
    EXPECT_FALSE(f.pnlDados->isVisible());
    // Deleted after its question.
    irPara("DBGrid1");
    tecla(Qt::Key_Home);
    irPara("BitBtn3");
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), "Confirma a exclusão?");
    EXPECT_EQ(linhas("select count(*) from cof"), QStringList({"1"}));
}

TEST_F(NotaFiscalTributosJanelaTest, PagamentosObservacoesEDocumentoReferenciado)
{
    Responder r;
    T_frmNotaFiscal w;
    mostrarNotaDigitada(w);
    prepararNota(w, {{"1", "8"}});
    ASSERT_EQ(w.liquido->text(), "80.00");
    escolherAba(w.PageControl1, "Pagamentos");
    // Cash over the total is cut to it and leaves nothing for instalments.
    clicarEm(w.txtDinheiro);
    EXPECT_EQ(w.txtDinheiro->text(), "80.00"); // the proposal on entering
    w.txtDinheiro->selectAll();
    digitar("100");
    clicar(w, "Lançar Valor a Vista");
    EXPECT_EQ(linhas("select concat_ws(' ', tipopagamento, valor) from caixas"), QStringList({"DH 80.00"}));
    EXPECT_FALSE(w.btnPrazo->isEnabled());
    EXPECT_FALSE(w.btnAvista->isEnabled());
    // Zeroed, then instalments with the count emptied (one line), and "Outros" beside them.
    clicar(w, "Zerar Pagamentos");
    EXPECT_EQ(linhas("select count(*) from caixas"), QStringList({"0"}));
    EXPECT_EQ(nomeFocado(), "txtDinheiro");
    clicarEm(w.txtParcel);
    EXPECT_EQ(w.txtCrediario->text(), "80.00");
    w.txtParcel->selectAll();
    tecla(Qt::Key_Backspace);
    clicar(w, "Á prazo");
    clicar(w, "Outros");
    EXPECT_EQ(linhas("select concat_ws(' ', tipopagamento, valor, nrparcela) from caixas order by inc"),
              QStringList({"CR 80.00 1/1", "OU 80.00 1/1"}));
    EXPECT_EQ(w.txtParcel->text(), "1");

    // The customer's trade name and a complementary text in front of the observation.
    escolherAba(w.PageControl1, "Observações");
    ASSERT_EQ(w.cboInfoComplementar->count(), 1); // seeded from the branch's message
    clicarEm(w.memObs);
    digitar("TEXTO");
    clicarEm(w.chkIncluiApelido);
    EXPECT_EQ(w.memObs->toPlainText(), "TEXTO\nNome Fantasia: BOMZINHO");
    escolherComMouse(w.cboInfoComplementar, w.cboInfoComplementar->itemText(0));
    // The entry from its ninth character on ("1    -   " is nine long).
    EXPECT_EQ(w.memObs->toPlainText(), " OBRIGADO PELA PREFERENCIA" + QString("TEXTO\nNome Fantasia: BOMZINHO"));
    // Outside the branch's state the second legal text of the class is used.
    w.TxtEstado->setText("BA");
    clicar(w, "Obs. padrão");
    EXPECT_EQ(w.memObs->toPlainText(), "ALIQUOTA INTERESTADUAL\nOBRIGADO PELA PREFERENCIA");

    // An adjustment invoice's panel: a paper invoice takes the paper fields; the ST values only for "10".
    escolherAba(w.PageControl1, "Cabeçalho e destinatário");
    escolherComMouse(w.cbofinalidade, "3 - NF_e Ajuste");
    ASSERT_TRUE(w.pnlNFeReferenciada->isVisible());
    escolherComMouse(w.rgNRefTipo, "Nota Fiscal");
    EXPECT_FALSE(w.BtnNFRefBuscar->isEnabled());
    EXPECT_TRUE(w.txtNFRefNumero->isEnabled());
    escolherComMouse(w.cboNFRefTributacao, "00 ");
    w.txtNFRef_vProd->setText("100");
    w.txtNFRef_pICMS->setText("18");
    w.txtNFRef_MVAST->setText("40");
    w.txtNFRef_pICMSST->setText("18");
    clicarEm(w.txtNFRef_vICMS);
    EXPECT_EQ(w.txtNFRef_vBC->text(), "100.00");
    EXPECT_EQ(w.txtNFRef_vICMS->text(), "18.00");
    EXPECT_EQ(w.txtNFRef_vICMSST->text(), "0.00");
    escolherComMouse(w.cboNFRefTributacao, "10 ");
    clicarEm(w.txtNFRef_vICMSST);
    EXPECT_EQ(w.txtNFRef_vBCST->text(), "140.00");
    EXPECT_EQ(w.txtNFRef_vICMSST->text(), "7.20");
    clicar(w, "Fechar");
    EXPECT_FALSE(w.pnlNFeReferenciada->isVisible());
    clicar(w, "&Sair");
}

} // namespace nota_tributos_janela_test
