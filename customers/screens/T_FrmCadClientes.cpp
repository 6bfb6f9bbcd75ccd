/*
 * Builds the customer window, fills it from a stored row, fits it to the opening mode and the
 * operator's rights, and works out the household income. The constructor creates the boxes and
 * ties columns to them in one table, campos_; preencher walks that table and then fills by hand
 * the boxes it does not cover. The mode is applied at construction, the stored row may enable or
 * disable boxes again, and the first display applies the rights, so the calls must keep that
 * order. avisar and perguntar give messages one path: they record the text and turn to the page of
 * the box concerned.
 */
#include "customers/screens/T_FrmCadClientes.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/ValidaCPFCNPJ.h"
#include "core/ValidaIE.h"
#include "core/access/Access.h"
#include "core/screens/ArquivosImagem.h"
#include "customers/Cadastro.h"
#include "customers/Servicos.h"
#include "customers/TiposCliente.h"
#include "customers/screens/Campos.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/T_frmTipoCliente.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace clientes;

using namespace clientes::campos;

T_FrmCadClientes::T_FrmCadClientes(Modo modo, QWidget* parent) : ui::Form(parent), modo_(modo)
{
    setObjectName(QStringLiteral("_FrmCadClientes"));
    setWindowTitle(QStringLiteral("Clientes"));
    setFocusColouring(true);
    // Its pages scroll: the form leaves the main window's status bar in view on a 768-line screen.
    resize(1200, 660);
    auto* raiz = new QHBoxLayout(this);
    auto* centro = new QVBoxLayout;
    auto* faixa = new QFrame(this);
    faixa->setStyleSheet(QStringLiteral("background:black; color:white;"));
    auto* lf = new QHBoxLayout(faixa);
    lf->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Clientes"), faixa));
    lblProcesso = new QLabel(faixa);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    lf->addWidget(lblProcesso, 1);
    centro->addWidget(faixa);
    lblMantidos = new QLabel(this);
    lblMantidos->setObjectName(QStringLiteral("lblMantidos"));
    lblMantidos->setStyleSheet(QStringLiteral("background:#fff3c4; color:#5a3d00; padding:3px"));
    lblMantidos->setVisible(false);
    centro->addWidget(lblMantidos);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    centro->addWidget(PageControl1, 1);
    raiz->addLayout(centro, 1);

    // The page builders must run before campos_ is filled: the table copies the widget pointers by
    // value, so a box created later would leave an unset pointer in it.
    montarPagina1();
    montarPagina2();
    montarPagina3();
    montarPagina4();
    montarPagina5();
    montarPagina6();
    montarPagina7e8();

    auto* lado = new QVBoxLayout;
    auto botao = [&](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QLatin1String(nome));
        // Without a focus policy a click leaves the focus in the box being edited and Tab skips
        // the button, so pressing it does not by itself count as leaving the box.
        b->setFocusPolicy(Qt::NoFocus);
        lado->addWidget(b);
        return b;
    };
    Cancelar = botao("Cancelar", QStringLiteral("Cance&lar"));
    btImprimir = botao("btImprimir", QStringLiteral("Im&primir"));
    BitAlterar = botao("BitAlterar", QStringLiteral("&Gravar"));
    BitConfirmar = botao("BitConfirmar", QStringLiteral("&Confirmar"));
    auto* status = new QGroupBox(QStringLiteral("Status"), this);
    auto* ls = new QHBoxLayout(status);
    lampVerde = new QLabel(status);
    lampVerde->setObjectName(QStringLiteral("lampVerde"));
    lampVermelho = new QLabel(status);
    lampVermelho->setObjectName(QStringLiteral("lampVermelho"));
    for (QLabel* l : {lampVerde, lampVermelho}) {
        l->setFixedSize(18, 18);
        ls->addWidget(l);
    }
    lado->addWidget(status);
    lado->addWidget(new QLabel(QStringLiteral("Dt.:Cad.:"), this));
    txtDataCad = new QLabel(this);
    txtDataCad->setObjectName(QStringLiteral("txtDataCad"));
    lado->addWidget(txtDataCad);
    lbloperador = new QLabel(QStringLiteral("Cadastrado por:"), this);
    lbloperador->setObjectName(QStringLiteral("lbloperador"));
    lado->addWidget(lbloperador);
    lado->addStretch();
    raiz->addLayout(lado);
    timerLampada_ = new QTimer(this);
    // The timer is only prepared here; primeiraExibicao starts it, so no lamp blinks before the
    // window is shown. One second per tick gives a full blink every two seconds.
    timerLampada_->setInterval(1000);
    connect(timerLampada_, &QTimer::timeout, this, &T_FrmCadClientes::trocarLampada);

    // Each entry names the column, its box and the kind that decides how the value is written. The
    // column name must match the stored row exactly. Boxes left out, such as TxtEstado, ComboSit
    // and txtdebito, are filled by name in preencher, so a new column needs either an entry here
    // or a line there.
    campos_ = {
        {"nome", TxtNome, Tipo::Maiusculo},
        {"apelido", TxtApelido, Tipo::Maiusculo},
        {"conjuge", TxtConjuge, Tipo::Maiusculo},
        {"endereco", TxtEndereco, Tipo::Maiusculo},
        {"cep", TxtCep, Tipo::Digitos},
        {"bairro", TxtBairro, Tipo::Maiusculo},
        {"cidade", txtCidade, Tipo::Combo},
        {"telefone", TxtTel1, Tipo::Digitos},
        {"telefone2", TxtTel2, Tipo::Digitos},
        {"celular", TxtCel, Tipo::Digitos},
        {"fax", TxtFax, Tipo::Digitos},
        {"email", Txtemail, Tipo::Texto},
        {"site", txtSite, Tipo::Texto},
        {"mapa", MemMapa, Tipo::Memo},
        {"cpf", MaskCpf, Tipo::Digitos},
        {"cnpj", MaskCnpj, Tipo::Digitos},
        {"inscricao", TxtIns, Tipo::Maiusculo},
        {"identidade", TxtIden, Tipo::Maiusculo},
        {"nascimento", txtNasc, Tipo::Data},
        {"pai", TxtPai, Tipo::Maiusculo},
        {"mae", TxtMae, Tipo::Maiusculo},
        {"localtrabalho", TxtTrab, Tipo::Maiusculo},
        {"profissao", txtprofis, Tipo::Combo},
        {"observacao", MemObs, Tipo::Memo},
        {"credito", VlrCred, Tipo::Valor},
        {"endereco2", TxtEnd2, Tipo::Maiusculo},
        {"cep2", TxtCep2, Tipo::Digitos},
        {"bairro2", Txtbai2, Tipo::Maiusculo},
        {"cidade2", TxtCid2, Tipo::Maiusculo},
        {"estado2", ComboEst2, Tipo::Combo},
        {"enderecotrab", TxtTrabEnd, Tipo::Maiusculo},
        {"ceptrab", TxtCepTrab, Tipo::Digitos},
        {"bairrotrab", TxtBaiTra, Tipo::Maiusculo},
        {"cidadetrab", TxtTraCid, Tipo::Maiusculo},
        {"estadotrab", ComboEstTrab, Tipo::Combo},
        {"salario", txtSalario, Tipo::Valor},
        {"telefonetrab", TxtTelTrab, Tipo::Digitos},
        {"localtrabconj", TxttrabConj, Tipo::Maiusculo},
        {"profissaoconj", txtprofconj, Tipo::Combo},
        {"cpfconj", MaskCpfConj, Tipo::Digitos},
        {"identidadeconj", TxtIdenConj, Tipo::Maiusculo},
        {"nascimentoconj", TxtNascConj, Tipo::Data},
        {"enderecoconj", TxtEndConj, Tipo::Maiusculo},
        {"cepconj", TxtCepConj, Tipo::Digitos},
        {"bairroconj", TxtBaiConj, Tipo::Maiusculo},
        {"cidadeconj", TxtCidConj, Tipo::Maiusculo},
        {"estadoconj", TxtEstConj, Tipo::Combo},
        {"salarioconj", txtSalConj, Tipo::Valor},
        {"telefoneconj", TxtTelConj, Tipo::Digitos},
        {"avalista", TxtAval, Tipo::Maiusculo},
        {"localtrabaval", TxtTrabAval, Tipo::Maiusculo},
        {"profissaoaval", TxtProfAval, Tipo::Combo},
        {"cpfavalista", MaskCpfAval, Tipo::Digitos},
        {"identidadeaval", TxtIdenAval, Tipo::Maiusculo},
        {"nascimentoaval", txtNascAval, Tipo::Data},
        {"enderecoaval", TxtEndAval, Tipo::Maiusculo},
        {"cepaval", TxtCepaval, Tipo::Digitos},
        {"bairroaval", TxtBaiAval, Tipo::Maiusculo},
        {"cidadeaval", TxtCidAval, Tipo::Maiusculo},
        {"estadoaval", TxtEstAval, Tipo::Combo},
        {"rendaavalista", txtRenAval, Tipo::Valor},
        {"telefoneaval", TxtTelAval, Tipo::Digitos},
        {"estadocivil", cbocivil, Tipo::Combo},
        {"valorcontrato", txtvlrcontrato, Tipo::Valor},
        {"servico", cboServ, Tipo::Combo},
        {"desconto", txtdesconto, Tipo::Valor},
        {"datalimitedesconto", datadesconto, Tipo::Data},
        {"tiporesidencia", cboTipoResidencia, Tipo::Combo},
        {"valoraluguel", txtValorAluguel, Tipo::Valor},
        {"outrasrendas", txtRendaComplementar, Tipo::Valor},
        {"totalrenda", txtTotalRendaBruta, Tipo::Valor},
        {"referencias", txtReferencia, Tipo::Memo},
        {"tipo", cbotipo, Tipo::Combo},
        {"diasprimeirovencimento", txtdiasvenc, Tipo::Inteiro},
        {"cobrarnodia", rxdiacob, Tipo::Inteiro},
        {"proprietario", txtproprietario, Tipo::Maiusculo},
        {"datacontrato", datacontrato, Tipo::Data},
        {"validadecontrato", validadecontrato, Tipo::Data},
        {"numero", txtnumero, Tipo::Maiusculo},
        {"obsservicos", obsServ, Tipo::Memo},
        {"cnpjtrab", txtCNPJTrab, Tipo::Digitos},
        {"tipoEndereco", cboTipoEndereco, Tipo::Combo},
        {"tipoBairro", cboTipoBairro, Tipo::Combo},
        {"icmsst", icmsST, Tipo::Valor},
        {"mva", MVAST, Tipo::Valor},
    };
    ligar();
    ligarPaginas();
    // These two lists are loaded before aplicarModo, which selects "RUA" and "BAIRRO" in them: on
    // a non-editable combo, setCurrentText does nothing when the text is not yet an item.
    recarregarLista(cboTipoEndereco);
    recarregarLista(cboTipoBairro);
    aplicarModo();
}

int T_FrmCadClientes::paginaDe(QWidget* w) const
{
    // isAncestorOf looks through any depth of nesting, so a box inside a group still finds its
    // page. A widget outside the pages, such as a side button, gives -1, which the callers test
    // before turning the page.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(w))
            return i;
    return -1;
}

void T_FrmCadClientes::aplicarModo()
{
    // Novo shows only the confirm button. The other two modes show only the save button, and
    // Visualizar leaves it visible but disabled.
    BitConfirmar->setVisible(modo_ == Modo::Novo);
    BitAlterar->setVisible(modo_ != Modo::Novo);
    BitAlterar->setEnabled(modo_ == Modo::Alterar);
    if (modo_ == Modo::Novo) {
        // The item has the same shape preencher writes for a stored customer: the one-letter flag,
        // a space, then the situation.
        ComboSit->clear();
        ComboSit->addItem(QStringLiteral("N LIBERADO"));
        txtate->setEnabled(false);
        cboTipoEndereco->setCurrentText(QStringLiteral("RUA"));
        cboTipoBairro->setCurrentText(QStringLiteral("BAIRRO"));
        TxtEstado->setCurrentText(QString());
        for (QComboBox* c : {ComboEst2, ComboEstTrab, TxtEstConj, TxtEstAval})
            c->setCurrentText(QStringLiteral("PE"));
        // The spouse boxes start locked because no marital status has been chosen yet; for a
        // stored customer preencher decides this again from the status.
        grpConjuge->setEnabled(false);
        TxtConjuge->setEnabled(false);
    }
}

void T_FrmCadClientes::preencher(const DataSet& cli, const DataSet& consultas, const QString& cpfGuardado,
                                 const QString& cnpjGuardado)
{
    // An empty row changes nothing: the boxes keep their contents and codcli stays as it was, 0 in
    // a new form.
    if (cli.isEmpty())
        return;
    // These copies keep the stored values apart from the boxes, which the operator may change. The
    // lamp, for one, follows restritivaGuardada_ and not ComboSit.
    cpfGuardado_ = cpfGuardado;
    cnpjGuardado_ = cnpjGuardado;
    auto txt = [&](const char* c) { return cli.field(0, QLatin1String(c)).asString(); };
    nomeGuardado_ = txt("nome");
    restritivaGuardada_ = txt("restritiva");
    codcli = cli.field(0, QStringLiteral("codigo")).asInteger();
    for (const Campo& c : campos_) {
        const QString coluna = QLatin1String(c.coluna);
        // A column absent from the row leaves its box untouched instead of blanking it. The
        // columns read by name outside this loop are not tested this way.
        if (!cli.hasField(coluna))
            continue;
        const Field f = cli.field(0, coluna);
        QString v;
        // Only dates and amounts are formatted; the other kinds, whole numbers and digit fields
        // included, show the stored text as it is.
        switch (c.tipo) {
        case Tipo::Data:
            v = dataTexto(f.asDate());
            break;
        case Tipo::Valor:
            v = dinheiro(f.asCurrency());
            break;
        default:
            v = f.asString();
        }
        // The widget's class, not its kind, picks the setter. A widget that is none of these three
        // classes would be skipped without notice.
        if (auto* e = qobject_cast<QLineEdit*>(c.w))
            e->setText(v);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(c.w))
            m->setPlainText(v);
        else if (auto* cb = qobject_cast<QComboBox*>(c.w)) {
            // A stored text that the list lacks is added, so that it can be selected and the
            // record does not show another entry. With "RUA" and "AVENIDA" listed and "TRAVESSA"
            // stored, findText gives -1 and "TRAVESSA" becomes the third item. An empty value adds
            // nothing. The match is exact, including case.
            if (cb->findText(v) < 0 && !v.isEmpty())
                cb->addItem(v);
            cb->setCurrentText(v);
        }
    }
    TxtEstado->setCurrentText(txt("estado"));
    txtSexo->setText(txt("sexo"));
    lblsexo->setText(txt("sexo") == QLatin1String("M")   ? QStringLiteral("Masculino")
                     : txt("sexo") == QLatin1String("F") ? QStringLiteral("Feminino")
                                                         : QStringLiteral("..."));
    ComboSit->clear();
    ComboSit->addItem(restritivaGuardada_ + QLatin1Char(' ') + txt("situacao"));
    txtate->setEnabled(true);
    txtate->setText(dataTexto(cli.field(0, QStringLiteral("datacobranca")).asDate()));
    // Only an explicit "N" selects the second entry; an empty or unexpected value counts as the
    // first. cboat below follows the same rule.
    TxtSempre->setCurrentIndex(txt("cobrarnovencimento") == QLatin1String("N") ? 1 : 0);
    TxtDias->setText(txt("ndiascobranca"));
    // The box is reduced to the stored code as its single item, which shows the value without
    // reading the whole list. txtvendedor and cboCFOP are treated alike.
    txtarea->clear();
    txtarea->addItem(txt("codarea"));
    cbotempotrabalho->setCurrentText(txt("tempotrabalho"));
    txtvendedor->clear();
    txtvendedor->addItem(txt("vendedor"));
    txtpercsalario->setText(txt("percentualsalario"));
    cboat->setCurrentIndex(txt("atualizarpelosalario") == QLatin1String("N") ? 1 : 0);
    cboCFOP->clear();
    cboCFOP->addItem(txt("cfopnfe"));
    // Only the first two characters are compared, so a stored "60" finds an item that begins with
    // 60 and goes on with a description. With no match the selection stays as it was; with
    // several, the last one wins.
    for (int i = 0; i < cstICMS->count(); ++i)
        if (cstICMS->itemText(i).left(2) == txt("csticms").left(2))
            cstICMS->setCurrentIndex(i);
    // The rate is compared as an amount and not as text, so differences in the number of decimals
    // do not prevent a match. As above, the last match wins and no match leaves the selection
    // alone.
    const QString icms = cli.field(0, QStringLiteral("icms")).asCurrency().toString(2);
    for (int i = 0; i < cboIcms->count(); ++i)
        if (Currency::parse(cboIcms->itemText(i)) == Currency::parse(icms))
            cboIcms->setCurrentIndex(i);
    txtdebito->setText(dinheiro(cli.field(0, QStringLiteral("debito")).asCurrency()));
    // The balance is the stored limit less the stored debt: a credit of 1000 and a debt of 350
    // show 650, and a debt above the limit shows a negative amount. It comes from the row, so a
    // later change in VlrCred does not move it.
    txtSaldo->setText(dinheiro(cli.field(0, QStringLiteral("credito")).asCurrency() -
                               cli.field(0, QStringLiteral("debito")).asCurrency()));
    txtUltPgt->setText(dinheiro(cli.field(0, QStringLiteral("ultvrpago")).asCurrency()));
    txtDatPgt->setText(dataTexto(cli.field(0, QStringLiteral("ultpagamento")).asDate()));
    datultcompra->setText(dataTexto(cli.field(0, QStringLiteral("ultcompra")).asDate()));
    TxtQtdcarta->setText(txt("ncartas"));
    txtUltCarta->setText(dataTexto(cli.field(0, QStringLiteral("dataultcarta")).asDate()));
    txtDataCad->setText(dataTexto(cli.field(0, QStringLiteral("datacadastro")).asDate()));
    lblProcesso->setText(nomeGuardado_ + QStringLiteral(" Código: ") + QString::number(codcli));
    lbloperador->setText(QStringLiteral("Cadastro por : \r") + txt("operador"));
    // This reads the combo, so it must come after the loop that fills it. The first three letters
    // decide, in any case: "Casado" gives "CAS" and opens the spouse boxes, while "Solteiro" gives
    // "SOL" and locks them.
    const bool casado = cbocivil->currentText().left(3).toUpper() == QLatin1String("CAS") ||
                        cbocivil->currentText().left(3).toUpper() == QLatin1String("OUT");
    grpConjuge->setEnabled(casado);
    TxtConjuge->setEnabled(casado);
    // The member is declared as a plain QWidget, and the cast is not checked at run time, so
    // gridConsultas must really be a QTableView.
    auto* grade = static_cast<QTableView*>(gridConsultas);
    // The grid is the model's parent and deletes it in the end; setModel alone would not take
    // ownership.
    auto* modelo = new DataSetModel(grade);
    modelo->setColumns({{QStringLiteral("data"), QStringLiteral("Data")},
                        {QStringLiteral("hora"), QStringLiteral("hora")},
                        {QStringLiteral("operador"), QStringLiteral("Operador")},
                        {QStringLiteral("codigofilial"), QStringLiteral("Cod.Filial")},
                        {QStringLiteral("filial"), QStringLiteral("Filial")}});
    modelo->setDataSet(consultas);
    grade->setModel(modelo);
    ui::setupGrid(grade);
}

void T_FrmCadClientes::primeiraExibicao()
{
    PageControl1->setCurrentIndex(0);
    // This sets the box either way, so it must precede the CliCredSit test below, which can lock
    // it again.
    cbotipo->setEnabled(acesso::temDireito(QStringLiteral("alterartipocliente")));
    // preencher enables txtate, so it has to run before this point or the lock is lost.
    if (!acesso::temDireito(QStringLiteral("clialterarpar")))
        txtate->setEnabled(false);
    // Rights that hold unless explicitly "N" in the record itself are held here only when "S".
    if (!acesso::temDireito(QStringLiteral("clialterarcad")))
        TxtApelido->setEnabled(false);
    if (modo_ != Modo::Novo) {
        // These locks concern stored customers only: someone without the right can still fill in
        // the situation, limit and type of a new one, subject to the checks above.
        if (!acesso::temDireito(QStringLiteral("CliCredSit"))) {
            ComboSit->setEnabled(false);
            VlrCred->setEnabled(false);
            cbotipo->setEnabled(false);
        }
        if (!acesso::temDireito(QStringLiteral("clialtercad2"))) {
            TxtNome->setEnabled(false);
            MaskCpf->setEnabled(false);
        }
        MostrarFoto();
    } else {
        // The box is cleared before guardarIniciais records the opening values, so that a form
        // emptied for another customer gets it back blank too.
        TxtDias->clear();
        guardarIniciais();
    }
    // The direct call lights the lamp at once; the timer alone would leave both lamps unlit for
    // the first second.
    trocarLampada();
    timerLampada_->start();
    // A disabled box cannot take the focus, and the rights above may have locked the name, so the
    // birth date takes its place.
    if (TxtNome->isEnabled())
        TxtNome->setFocus();
    else
        txtNasc->setFocus();
}

void T_FrmCadClientes::trocarLampada()
{
    // The lamp of the stored flag blinks; the other stays still.
    lampadaAcesa_ = !lampadaAcesa_;
    // Only "S" means red. A new customer has an empty flag and therefore blinks green.
    const bool vermelha = restritivaGuardada_ == QLatin1String("S");
    const QString apagada = QStringLiteral("background:#404040; border-radius:9px;");
    lampVermelho->setStyleSheet(vermelha && lampadaAcesa_ ? QStringLiteral("background:red; border-radius:9px;")
                                                          : apagada);
    lampVerde->setStyleSheet(!vermelha && lampadaAcesa_ ? QStringLiteral("background:lime; border-radius:9px;")
                                                        : apagada);
}

bool T_FrmCadClientes::fatorLimite() const
{
    // The order matters: the row must exist before its column is looked for, and the column before
    // its text is read. A missing row or column counts as the setting being off.
    const Parametros p = parametrosAtuais();
    return p.cf.existe() && p.cf.temColuna(QStringLiteral("cliusafatorlimite")) &&
           p.cf.texto(QStringLiteral("cliusafatorlimite")) == QLatin1String("S");
}

void T_FrmCadClientes::CalculaRenda()
{
    // An amount that is not a number (an empty box counts as 0) leaves the income and the limit as they
    // were.
    for (const QLineEdit* e : {txtSalario, txtSalConj, txtRendaComplementar, VlrCred})
        if (!e->text().trimmed().isEmpty() && !ui::valorDigitado(e->text())) {
            // The first bad box ends the calculation before any result is written, so one message
            // appears even if several amounts are wrong.
            T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar calcular renda !"), QLatin1Char('E'), {mbOk});
            return;
        }
    const Parametros p = parametrosAtuais();
    // A missing row or column gives a default Currency as the factor. It is passed on even when
    // the setting is off; fatorLimite goes along as a separate argument.
    const Currency fator = p.cf.existe() && p.cf.temColuna(QStringLiteral("clifatorlimite"))
                               ? p.cf.valor(QStringLiteral("clifatorlimite"))
                               : Currency();
    // The namespace is needed: inside this class the plain name means this method, which takes no
    // arguments.
    const Renda r =
        clientes::CalculaRenda(valorDoCampo(txtSalario), valorDoCampo(txtSalConj), valorDoCampo(txtRendaComplementar),
                               valorDoCampo(VlrCred), fatorLimite(), fator);
    // Both income boxes are refreshed on each successful run, but the limit is replaced only while
    // fatorLimite holds; otherwise the typed one stays. VlrCred is thus both input and output.
    // Being disabled does not protect it, since setText still works on a locked box.
    txtRendaComprovada->setText(dinheiro(r.comprovada));
    txtTotalRendaBruta->setText(dinheiro(r.total));
    if (fatorLimite())
        VlrCred->setText(r.credito.toString(4));
}

// The page turns first so that the box is in view behind the message, and the focus is set after
// the message returns, so that the operator ends up in the box. A null box gives the message
// alone.
void T_FrmCadClientes::avisar(QWidget* campo, const QString& texto, QChar tipo)
{
    mensagem = texto;
    if (campo) {
        const int p = paginaDe(campo);
        if (p >= 0)
            PageControl1->setCurrentIndex(p);
    }
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
    if (campo)
        campo->setFocus();
}

// Works like avisar but returns the answer and leaves the focus alone, so a caller that wants the
// operator back in the box must set it there itself.
bool T_FrmCadClientes::perguntar(QWidget* campo, const QString& texto, QChar tipo)
{
    mensagem = texto;
    if (campo) {
        const int p = paginaDe(campo);
        if (p >= 0)
            PageControl1->setCurrentIndex(p);
    }
    return T_frmMensagens::Mensagem(texto, tipo, {mbSim, mbNao});
}
