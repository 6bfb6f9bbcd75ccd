// The tax-file window driven as a person drives it: the company data from the branch with the fax
// typed, March chosen as base month, "Somente Mov. Entrada e Saída", the check, the SEF file and then the
// Sintegra file of the same name; refusals with the focus on the box to correct; the inventory scope
// with an empty and a chosen closed inventory; a failed run that names its step, leaves no file and
// gives the buttons back.

#include "tax_files/tests/SefFixture.h"

#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "tax_files/screens/T_FrmSEF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace sef_teste {

using namespace testkit;

class SefJanelaTest : public SefBase {
public:
    void SetUp() override
    {
        SefBase::SetUp();
        exec("update filiais set telefone3='' where codigofilial='00001'");
        movimento();
    }
    // Enter from the focused box until the named one has the focus.
    void ateCampo(const char* nome)
    {
        for (int i = 0; i < 30 && nomeFocado() != QLatin1String(nome); ++i)
            tecla(Qt::Key_Return);
        ASSERT_EQ(nomeFocado(), QLatin1String(nome));
    }
};

TEST_F(SefJanelaTest, GeraOsArquivosSefESintegraDoMes)
{
    Responder r;
    T_FrmSEF w;
    mostrar(w);
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtRazao"));
    EXPECT_EQ(w.txtRazao->text(), QStringLiteral("MERCADO SÃO JOSÉ LTDA"));
    EXPECT_EQ(w.txtIE->text(), QStringLiteral("12.345.678-9"));
    EXPECT_EQ(w.txtNumero->text(), QStringLiteral("12"));
    EXPECT_EQ(w.txtcomplemento->text(), QStringLiteral("SEM COMPLEMENTO"));
    EXPECT_EQ(w.cboConv->currentText(), QStringLiteral("2 - Convênio ICMS 69/02 e 142/02"));
    EXPECT_FALSE(w.btCriarSEF->isEnabled());
    EXPECT_FALSE(w.chk50->isVisible());
    EXPECT_FALSE(w.pnlIventario->isVisible());

    ateCampo("txtFax");
    digitarEnter(QStringLiteral("48.3222-22"));
    escolherComMouse(w.cboMes, QStringLiteral("Março"));
    EXPECT_EQ(w.DtInicio->date(), QDate(2024, 3, 1));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 3, 31));
    EXPECT_EQ(w.dtInventario->date(), QDate(2024, 3, 31));
    escolherComMouse(w.cboescolha, QStringLiteral("Somente Mov. Entrada e Saída"));
    EXPECT_TRUE(w.chk50->isChecked());
    EXPECT_FALSE(w.chk60->isChecked());
    // The convênio is picked from its list, never by typing.
    ateCampo("cboConv");
    digitar(QStringLiteral("13"));
    EXPECT_EQ(w.cboConv->currentIndex(), 1);

    const QRect aberta = w.frameGeometry();
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Dados validados com sucesso!")});
    EXPECT_EQ(w.txtIE->text(), QStringLiteral("123456789"));
    EXPECT_FALSE(w.btValidar->isEnabled());
    r.clear();
    clicar(w, QStringLiteral("Criar Arquivo SEF"));
    const QString nome = QStringLiteral("123456789_202403_entrada_saida.txt");
    EXPECT_EQ(r.texts(), (QStringList{QStringLiteral("Aviso: Exportações Fiscais. É aconselhado usar o DERAzuz.net ! "),
                                      QStringLiteral("Arquivo gerado com sucesso em:'") +
                                          QDir(sef::pasta()).filePath(nome) + QLatin1Char('\'')}));
    EXPECT_EQ(bytesSef(nome), arquivoEsperado(sef::Layout::Sef));
    EXPECT_EQ(w.tipoArquivo, QStringLiteral("sef"));
    EXPECT_FALSE(w.btCriarSEF->isEnabled());
    EXPECT_TRUE(w.btValidar->isEnabled());
    EXPECT_FALSE(w.pnlaguarde->isVisible());
    // The wait panel has its room from the start: a run does not make the window grow.
    EXPECT_EQ(w.frameGeometry(), aberta);

    // The Sintegra layout moves the convênio to 3 and replaces the file of the same name.
    clicarEm(w.rdSintegra);
    EXPECT_EQ(w.cboConv->currentText(), QStringLiteral("3 - Convênio ICMS 76/03 e 20/04"));
    clicar(w, QStringLiteral("Validar dados digitados"));
    clicar(w, QStringLiteral("Criar Arquivo SEF"));
    EXPECT_EQ(bytesSef(nome), arquivoEsperado(sef::Layout::Sintegra));
    EXPECT_EQ(w.tipoArquivo, QStringLiteral("sintegra"));
    EXPECT_EQ(w.contadores.r50, 7);
    EXPECT_EQ(w.frameGeometry(), aberta);
    EXPECT_EQ(QDir(sef::pasta()).entryList(QDir::Files), QStringList{nome});
}

// The month still running: the end date proposed is today, which the check accepts.
TEST_F(SefJanelaTest, OMesCorrenteTerminaHoje)
{
    Responder r;
    T_FrmSEF w;
    mostrar(w);
    ateCampo("txtFax");
    digitarEnter(QStringLiteral("48.3222-22"));
    escolherComMouse(w.cboMes, QStringLiteral("Abril"));
    EXPECT_EQ(w.DtInicio->date(), QDate(2024, 4, 1));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 4, 15));
    escolherComMouse(w.cboescolha, QStringLiteral("Somente Mov. Entrada e Saída"));
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Dados validados com sucesso!")});
    // A month already ended keeps its last day.
    escolherComMouse(w.cboMes, QStringLiteral("Fevereiro"));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 2, 29));
    // The start of the running month typed by keys proposes today as well, and the check takes it.
    clicarEm(w.DtInicio->findChild<QLineEdit*>());
    digitar(QStringLiteral("03/04/2024"));
    EXPECT_EQ(w.DtInicio->date(), QDate(2024, 4, 3));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 4, 15));
    r.clear();
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.texts(), QStringList{QStringLiteral("Dados validados com sucesso!")});
}

TEST_F(SefJanelaTest, RecusasLevamOFocoACaixa)
{
    Responder r;
    T_FrmSEF w;
    mostrar(w);
    escolherComMouse(w.cboMes, QStringLiteral("Março"));
    // The fax is empty: refused with the focus on it.
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Verifique o campo Fax!\r\nEle não pode ficar em branco, e não pode ter mais de 10 "
                             "caracteres!"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtFax"));
    digitar(QStringLiteral("4832222222"));
    // A CNPJ one digit short.
    clicarEm(w.txtCnpj);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("1122233300018"));
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Verifique o campo CNPJ!\r\nEle não pode ficar em branco, e precisa conter 14 dígitos!"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtCnpj"));
    EXPECT_EQ(w.txtCnpj->selectedText(), w.txtCnpj->text());
    digitar(QStringLiteral("11222333000181"));
    // A registration that is not valid for the state.
    clicarEm(w.txtIE);
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("12.345.678-8"));
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Inscrição Estadual inválida !!"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("txtIE"));
    EXPECT_EQ(w.txtIE->text(), QStringLiteral("123456788"));
    EXPECT_FALSE(w.btCriarSEF->isEnabled());
    // "ISENTO" skips the registration's rules; no scope chosen: the run is refused before it starts.
    tecla(Qt::Key_A, Qt::ControlModifier);
    digitar(QStringLiteral("isento"));
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Dados validados com sucesso!"));
    r.clear();
    clicar(w, QStringLiteral("Criar Arquivo SEF"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Escolha o que gostaria de exportar !"));
    EXPECT_TRUE(QDir(sef::pasta()).entryList(QDir::Files).isEmpty());
}

TEST_F(SefJanelaTest, EscopoInventarioPedeUmInventarioEncerradoComItens)
{
    exec("insert into continventario (inc, codigofilial, ano, numero, encerrado) values "
         "(1, '00001', 2024, 1, 'S'), (2, '00001', 2024, 2, 'N'), (3, '00002', 2024, 3, 'S')");
    exec("insert into produtosinventario (codigofilial, anoinventario, inventarionumero, codigo, descricao, "
         "quantidade, qtdretida, customedio) values ('00001', 2024, 1, 'A', 'A', 3, 3, 1.005), "
         "('00001', 2024, 1, 'B', 'B', 2, 0, 10)");
    Responder r;
    T_FrmSEF w;
    mostrar(w);
    ateCampo("txtFax");
    digitar(QStringLiteral("4832222222"));
    // The base month by the arrow keys (Tab leaves the layout's radio buttons): each step is a choice.
    ateCampo("rdSEF");
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("cboMes"));
    for (int i = 0; i < 3; ++i)
        tecla(Qt::Key_Down);
    EXPECT_EQ(w.cboMes->currentText(), QStringLiteral("Março"));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 3, 31));
    escolherComMouse(w.cboescolha, QStringLiteral("Inventário"));
    EXPECT_EQ(w.DtInicio->date(), QDate(2024, 3, 1));
    EXPECT_TRUE(w.pnlIventario->isVisible());
    EXPECT_TRUE(w.chk74->isChecked());
    EXPECT_FALSE(w.chk50->isChecked());
    EXPECT_FALSE(w.chkCreditaIpi->isChecked());
    EXPECT_TRUE(w.cboInv->isEnabled());
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Inventário vazio !"));
    EXPECT_EQ(nomeFocado(), QStringLiteral("cboInv"));
    // Only the branch's closed inventories are offered.
    EXPECT_EQ(w.cboInv->count(), 1);
    escolherComMouse(w.cboInv, QStringLiteral("01 2024"));
    EXPECT_EQ(w.totalIven->text(), QStringLiteral("23.01"));
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Dados validados com sucesso!"));
    EXPECT_EQ(w.totalinventario, Currency::fromString(u"23.01"));
    clicar(w, QStringLiteral("Criar Arquivo SEF"));
    const QStringList l =
        textfiles::fromCp1252(bytesSef(QStringLiteral("123456789_202403_inventario.txt"))).split(QStringLiteral("\r\n"));
    // 10, 11, the inventory's two products in records 74 and 75, the SEF identification with the
    // inventory total, 90.
    ASSERT_EQ(l.size(), 13);
    EXPECT_EQ(l[2], QStringLiteral("7420240331") + p("A", 14) + "0000000003000" + "0000000000301" + "1" + z(14) +
                        b(61) + "1" + "00000000000101" + "00000");
    EXPECT_EQ(l[3], QStringLiteral("7420240331") + p("B", 14) + "0000000002000" + "0000000002000" + "1" + z(14) +
                        b(61) + "1" + "00000000001000" + "00000");
    EXPECT_EQ(l[4], QStringLiteral("752024030120240331") + p("A", 14) + b(8) + p("A", 53) + p("UNI", 6) + "000" + "0000" +
                        "0000" + "0000" + z(12) + b(14) + "000000");
    EXPECT_TRUE(l[5].startsWith(QStringLiteral("752024030120240331B")));
    EXPECT_TRUE(l[6].startsWith(QStringLiteral("88000000001100020240")));
    EXPECT_EQ(l[10], QStringLiteral("8800000000574000") + b(8) + "19" + "0000000002301");
    EXPECT_EQ(l[11], QStringLiteral("9011222333000181") + p("123456789", 14) + "5000000000" + "5400000000" +
                         "6000000000" + "7000000000" + "7400000002" + "7500000002" + "8800000005" + "9900000012" +
                         b(15) + "1");
    EXPECT_EQ(l[12], QString());
}

TEST_F(SefJanelaTest, FalhaNomeiaOPassoNaoDeixaArquivoEDevolveOsBotoes)
{
    exec("create trigger sef_janela_falha before update on vendanf for each row "
         "signal sqlstate '45000' set message_text = 'falha simulada'");
    Responder r;
    T_FrmSEF w;
    mostrar(w);
    ateCampo("txtFax");
    digitar(QStringLiteral("4832222222"));
    escolherComMouse(w.cboMes, QStringLiteral("Março"));
    escolherComMouse(w.cboescolha, QStringLiteral("Somente Mov. Entrada e Saída"));
    clicar(w, QStringLiteral("Validar dados digitados"));
    r.clear();
    clicar(w, QStringLiteral("Criar Arquivo SEF"));
    exec("drop trigger sef_janela_falha");
    ASSERT_EQ(r.texts().size(), 2);
    EXPECT_EQ(r.texts()[1],
              QStringLiteral("Preparando a exportação. Informe o erro abaixo ao suporte :falha simulada"));
    EXPECT_EQ(r.messages()[1].tipo, QChar(u'E'));
    EXPECT_TRUE(QDir(sef::pasta()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(w.btCriarSEF->isEnabled());
    EXPECT_TRUE(w.btsair->isEnabled());
    EXPECT_FALSE(w.pnlaguarde->isVisible());
    // Nothing of the repairs stayed.
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select codigofornecedor from moventradas where numero=2")),
              QStringList{"0"});
}

TEST_F(SefJanelaTest, OPeriodoSeDigitaComoSeEscreve)
{
    Responder r;
    T_FrmSEF w;
    mostrar(w);
    ateCampo("rdSEF");
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("cboMes"));
    tecla(Qt::Key_Return);
    ASSERT_EQ(nomeFocado(), QStringLiteral("DtInicio"));
    // With its slashes: the month typed after a full day is November, not the month left there.
    digitarEnter(QStringLiteral("01/11/2023"));
    EXPECT_EQ(w.DtInicio->date(), QDate(2023, 11, 1));
    EXPECT_EQ(w.dtFim->date(), QDate(2023, 11, 30));
    ASSERT_EQ(nomeFocado(), QStringLiteral("dtFim"));
    digitarEnter(QStringLiteral("15/11/2023"));
    EXPECT_EQ(w.dtFim->date(), QDate(2023, 11, 15));
    EXPECT_EQ(w.dtInventario->date(), QDate(2023, 11, 15));
    // A click on the start's day, and the whole date typed from there.
    clicarEm(w.DtInicio->findChild<QLineEdit*>());
    digitar(QStringLiteral("05/02/2024"));
    EXPECT_EQ(w.DtInicio->date(), QDate(2024, 2, 5));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 2, 29));
    EXPECT_TRUE(r.texts().isEmpty());
    // The running month ends today; an end typed after today is refused and comes back selected: the
    // date typed replaces it.
    escolherComMouse(w.cboMes, QStringLiteral("Abril"));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 4, 15));
    clicarEm(w.dtFim->findChild<QLineEdit*>());
    digitar(QStringLiteral("30/04/2024"));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 4, 30));
    clicar(w, QStringLiteral("Validar dados digitados"));
    EXPECT_EQ(r.lastText(), QStringLiteral("Verifique o campo Data Final!\r\nEle não pode ser maior que a data atual!"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("dtFim"));
    digitarEnter(QStringLiteral("15/04/2024"));
    EXPECT_EQ(w.dtFim->date(), QDate(2024, 4, 15));
    EXPECT_EQ(w.dtInventario->date(), QDate(2024, 4, 15));
}

} // namespace sef_teste

namespace sef_teste {

// By keys alone: the month, "Movimentação de Entrada e Saída e Mapa Resmo ECF", records 54, 70 and 88
// ticked with the space bar, the check and the file, which holds what the writer writes for the same
// choices.
TEST_F(SefJanelaTest, PorTeclasOArquivoDoMovimentoEMapaCom54Com70ECom88)
{
    exec("insert into moventradas (numero, codigofilial, nf, serie, modeloNF, codigofornecedor, UFemitente, "
         "dataEntrada, operacao, cfopentrada, baseicms, icms, valornota, tipofrete, lancada, exportarfiscal) values "
         "(20, '00001', '700', '1', '08', 1, 'SC', '2024-03-11', '1.352', '1.352', 100, 12, 100, '1', 'X', 'S')");
    exec("insert into entradas (inc, numero, codigofilial, codigo, quantidade, custo, bcicms, IcmsEntrada, "
         "valorICMS, tributacao, cfopentrada) values (20, 20, '00001', 'FRETE', 1, 100, 100, 12, 12, '000', '1.352')");
    exec("insert into `60m` (data, hora, codigofilial, ECFnumeroserie, ECFnumero, contadorinicial, contadorfinal, "
         "numeroreducaoZ, vendabruta, vendaliquida) values "
         "('2024-03-04', '22:00:00', '00001', 'SER1', '0001', '1', '9', '3', 100, 100)");
    exec("insert into `60a` (data, hora, codigofilial, ECFnumeroserie, ecfnumero, aliquotaICMS, "
         "acumuladoTotalizadorParcial) values ('2024-03-04', '22:00:00', '00001', 'SER1', '0001', 'DESC', 4)");
    Responder r;
    T_FrmSEF w;
    mostrar(w);
    ateCampo("txtFax");
    digitarEnter(QStringLiteral("48.3222-22"));
    ateCampo("rdSEF");
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("cboMes"));
    for (int i = 0; i < 3; ++i)
        tecla(Qt::Key_Down);
    ateCampo("cboescolha");
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Down);
    ASSERT_EQ(w.cboescolha->currentText(), QStringLiteral("Movimentação de Entrada e Saída e Mapa Resmo ECF"));
    EXPECT_TRUE(w.chk60->isChecked());
    EXPECT_FALSE(w.chk74->isChecked());
    // Enter leads to the first box; the boxes pass the focus on with Tab.
    ateCampo("chk54");
    for (const char* caixa : {"chk54", "chk70", "chk88"}) {
        ASSERT_EQ(nomeFocado(), QLatin1String(caixa));
        tecla(Qt::Key_Space);
        tecla(Qt::Key_Tab);
    }
    EXPECT_TRUE(w.chk54->isChecked() && w.chk70->isChecked() && w.chk88->isChecked());
    ASSERT_EQ(nomeFocado(), QStringLiteral("chkCreditaIpi"));
    EXPECT_TRUE(w.chkCreditaIpi->isChecked());
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nomeFocado(), QStringLiteral("btValidar"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(r.lastText(), QStringLiteral("Dados validados com sucesso!"));
    ASSERT_EQ(nomeFocado(), QStringLiteral("btCriarSEF"));
    tecla(Qt::Key_Return);
    const QString nome = QStringLiteral("123456789_202403_entrada_saida_mapa.txt");
    // The message names the folder the file was written to.
    EXPECT_EQ(r.lastText(),
              QStringLiteral("Arquivo gerado com sucesso em:'") + QDir(sef::pasta()).filePath(nome) + QLatin1Char('\''));

    // The same choices given to the writer directly (its updates and repairs are repeatable).
    sef::Opcoes o = opcoes(sef::Layout::Sef, sef::Escopo::MovimentoEMapa);
    o.r54 = o.r70 = o.r88 = true;
    sef::Empresa e = empresa();
    e.fax = QStringLiteral("48.3222-22");
    QByteArray esperado;
    for (const QString& linha : sef::Escritor(c, QStringLiteral("00001"), e, o).gerar())
        esperado += textfiles::toCp1252(linha) + "\r\n";
    const QByteArray arquivo = bytesSef(nome);
    EXPECT_EQ(arquivo, esperado);
    const QStringList l = textfiles::fromCp1252(arquivo).split(QStringLiteral("\r\n"));
    for (const char* tipo : {"54", "60M", "60A", "70", "75", "88"})
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [tipo](const QString& x) { return x.startsWith(QLatin1String(tipo)); }))
            << tipo;
    EXPECT_EQ(w.contadores.r70, 1);
    EXPECT_EQ(w.contadores.r60, 2);
    EXPECT_EQ(testkit::linhas(c, QStringLiteral("select vendaliquida from `60m`")), QStringList{"96.00"});
}

} // namespace sef_teste
