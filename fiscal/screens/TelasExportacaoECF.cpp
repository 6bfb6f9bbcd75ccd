/*
 * Three dialogs collect the parameters of a fiscal-printer export, pass them to an export function
 * and show its result through fiscal::mostrarRetorno. The two Sintegra forms fill their fields
 * from the company record and the working date glb_data on first display, and the operator may
 * correct them before exporting. The Bematech form validates its data first and sends the focus to
 * the refused field; the MFD form chooses its arguments by radio button. Nothing typed is written
 * back to the company record here. The small helpers at the top are shared by the Sintegra forms.
 */
#include "fiscal/screens/TelasExportacaoECF.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Relogio.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/ExportacoesECF.h"
#include "fiscal/screens/FiscalGlobals.h"
#include "platform/db/DbError.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A tamanho of 0 sets no length limit. QLineEdit applies the limit to text set by code too, so a
// value from the company record that is longer than the field is cut when it is shown.
QLineEdit* campo(QWidget* pai, int tamanho, bool maiusculo)
{
    auto* e = new QLineEdit(pai);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (maiusculo)
        ui::campoMaiusculo(e);
    return e;
}

// A failed read is reported and gives a default record, so the form still opens and its data can
// be typed by hand. Callers therefore cannot tell a failure from a company with blank data.
fiscal::DadosEmpresa empresa()
{
    try {
        return fiscal::dadosEmpresa(_dm().ConnecDm, glb_filial);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Não foi possível ler os dados da empresa: ") + db::textoAoOperador(e),
                                 QLatin1Char('E'), {mbOk});
        return {};
    }
}

// Keeps the digits in their order and drops the rest: "64.000-123" becomes "64000123". Text
// without digits gives an empty string.
QString digitos(const QString& t)
{
    QString s;
    for (QChar c : t)
        if (c.isDigit())
            s += c;
    return s;
}

} // namespace

// --- Sintegra from a Bematech printer ----------------------------------------------------------

TfrmPrincipal::TfrmPrincipal(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* titulo = rotuloTitulo(QStringLiteral("Exportação de Arquivos do ECF para Sintegra (ECF Bematech)"), this);
    auto* grupo = new QGroupBox(QStringLiteral(" Dados do Estabelecimento "), this);
    txtRazaoSocial = campo(grupo, 35, true);
    txtEndereco = campo(grupo, 34, true);
    txtNumero = campo(grupo, 5, true);
    txtComplemento = campo(grupo, 22, true);
    txtBairro = campo(grupo, 15, true);
    txtCidade = campo(grupo, 30, true);
    txtCEP = campo(grupo, 0, false);
    // The mask fixes the length, which is why the field was created with 0. It also puts the dot
    // and the dash into text(), so btGerarClick has to strip them with digitos.
    txtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    txtDDDTelefone = campo(grupo, 4, false);
    txtTelefone = campo(grupo, 9, false);
    txtDDDFax = campo(grupo, 4, false);
    txtFax = campo(grupo, 9, false);
    txtContato = campo(grupo, 28, true);
    auto* f = new QGridLayout(grupo);
    // The table order is the screen order. The labels are UTF-8 literals with accents, so they go
    // through fromUtf8 below.
    const std::pair<const char*, QLineEdit*> campos[] = {{"Razão Social:", txtRazaoSocial},
                                                         {"Endereço:", txtEndereco},
                                                         {"Número:", txtNumero},
                                                         {"Complemento:", txtComplemento},
                                                         {"Bairro:", txtBairro},
                                                         {"Cidade:", txtCidade},
                                                         {"CEP:", txtCEP},
                                                         {"DDD:", txtDDDTelefone},
                                                         {"Telefone:", txtTelefone},
                                                         {"DDD:", txtDDDFax},
                                                         {"Fax:", txtFax},
                                                         {"Contato:", txtContato}};
    int i = 0;
    for (const auto& [rotulo, e] : campos) {
        // Two fields to a row, each taking a label column and an edit column. Cidade has i = 5,
        // which gives row 2, label in column 2 and edit in column 3.
        f->addWidget(new QLabel(QString::fromUtf8(rotulo), grupo), i / 2, (i % 2) * 2);
        f->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto* periodo = new QGroupBox(QStringLiteral(" Mês e Ano para Geração do Relatório Sintegra"), this);
    cboMes = new QComboBox(periodo);
    // Two digits with a leading zero, "01" to "12", the same form that FormShow produces with the
    // "MM" format.
    for (int m = 1; m <= 12; ++m)
        cboMes->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // A month typed by hand is checked on "&Gerar".
    cboMes->setEditable(true);
    txtAno = campo(periodo, 4, false);
    auto* lp = new QHBoxLayout(periodo);
    lp->addWidget(new QLabel(QStringLiteral("Mês:"), periodo));
    lp->addWidget(cboMes);
    lp->addWidget(new QLabel(QStringLiteral("Ano:"), periodo));
    lp->addWidget(txtAno);
    lp->addStretch();
    auto* tipos = new QGroupBox(QStringLiteral(" Gerar os Registros Tipo? "), this);
    chk60M = new QCheckBox(QStringLiteral("60 M (Mestre)"), tipos);
    chk60A = new QCheckBox(QStringLiteral("60 A (Analítico)"), tipos);
    chk60D = new QCheckBox(QStringLiteral("60 D (Diário)"), tipos);
    chk75 = new QCheckBox(QStringLiteral("Tipo 75"), tipos);
    chk60R = new QCheckBox(QStringLiteral("60 R (Resumo Mensal)"), tipos);
    chk60I = new QCheckBox(QStringLiteral("60 I (Item)"), tipos);
    auto* lt = new QGridLayout(tipos);
    i = 0;
    // All record types start ticked. They are laid out three to a row, so chk75 at i = 3 opens the
    // second row in column 0.
    for (QCheckBox* c : {chk60M, chk60A, chk60D, chk75, chk60R, chk60I}) {
        c->setChecked(true);
        lt->addWidget(c, i / 3, i % 3, Qt::AlignLeft);
        ++i;
    }
    // The empty fourth column takes the spare width and keeps the boxes together on the left.
    lt->setColumnStretch(3, 1);
    btGerar = new QPushButton(QStringLiteral("&Gerar"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btGerar);
    botoes->addWidget(btSair);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(grupo);
    l->addWidget(periodo);
    l->addWidget(tipos);
    l->addLayout(botoes);
    connect(btGerar, &QPushButton::clicked, this, &TfrmPrincipal::btGerarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrincipal::primeiraExibicao()
{
    FormShow();
}

// Fills the form from the company record and proposes the month and year of glb_data. The left()
// lengths repeat the field limits set in the constructor. Complement and contact are left blank
// for the operator.
void TfrmPrincipal::FormShow()
{
    const fiscal::DadosEmpresa e = empresa();
    txtRazaoSocial->setText(e.empresa.left(35));
    txtEndereco->setText(e.endereco.left(34));
    txtNumero->setText(e.numero);
    txtBairro->setText(e.bairro.left(15));
    txtCidade->setText(e.cidade.left(30));
    txtCEP->setText(digitos(e.cep));
    // The first two characters of the stored phone are taken as the area code and the rest as the
    // number: "8632221100" gives "(86)" and "32221100". The brackets explain the four-character
    // limit of the field. A blank phone shows "()".
    txtDDDTelefone->setText(QLatin1Char('(') + e.telefone1.left(2) + QLatin1Char(')'));
    txtTelefone->setText(e.telefone1.mid(2, 10));
    txtDDDFax->setText(QLatin1Char('(') + e.telefone2.left(2) + QLatin1Char(')'));
    txtFax->setText(e.telefone2.mid(2, 10));
    txtComplemento->clear();
    txtContato->clear();
    cboMes->setCurrentText(glb_data.toString(QStringLiteral("MM")));
    txtAno->setText(glb_data.toString(QStringLiteral("yyyy")));
}

// Copies the screen into one structure, validates it and only then generates. Month and year
// travel as text, exactly as typed, so a month outside the list reaches the validation too.
void TfrmPrincipal::btGerarClick()
{
    fiscal::SintegraBematech s;
    s.razaoSocial = txtRazaoSocial->text();
    s.endereco = txtEndereco->text();
    s.numero = txtNumero->text();
    s.complemento = txtComplemento->text();
    s.bairro = txtBairro->text();
    s.cidade = txtCidade->text();
    s.cep = digitos(txtCEP->text());
    s.dddTelefone = txtDDDTelefone->text();
    s.telefone = txtTelefone->text();
    s.dddFax = txtDDDFax->text();
    s.fax = txtFax->text();
    s.contato = txtContato->text();
    s.mes = cboMes->currentText();
    s.ano = txtAno->text();
    s.r60m = chk60M->isChecked();
    s.r60a = chk60A->isChecked();
    s.r60d = chk60D->isChecked();
    s.r75 = chk75->isChecked();
    s.r60r = chk60R->isChecked();
    s.r60i = chk60I->isChecked();
    // The year passed is that of the current clock, not of glb_data, which supplied the proposed
    // period. A value returned here means refusal and carries both the message and the name of the
    // field.
    if (const auto recusa = fiscal::validarSintegraBematech(s, relogio::hoje().year())) {
        T_frmMensagens::Mensagem(recusa->mensagem, QLatin1Char('E'), {mbOk});
        // Maps the field names used by the validation to widgets. The match is exact, accents
        // included, so renaming a field on one side alone would leave the focus where it was.
        // "DDD" leads to the telephone's area code, not the fax's.
        const std::pair<const char*, QWidget*> focos[] = {{"Razão social", txtRazaoSocial},
                                                          {"Endereço", txtEndereco},
                                                          {"Número", txtNumero},
                                                          {"Bairro", txtBairro},
                                                          {"Cidade", txtCidade},
                                                          {"CEP", txtCEP},
                                                          {"DDD", txtDDDTelefone},
                                                          {"Telefone", txtTelefone},
                                                          {"Contato", txtContato},
                                                          {"Mês", cboMes},
                                                          {"Ano", txtAno}};
        // Done after the message has been closed, so the focus stays on the field to be corrected.
        for (const auto& [nome, w] : focos)
            if (recusa->campo == QString::fromUtf8(nome))
                w->setFocus();
        return;
    }
    // The generation runs in this thread and blocks the window, hence the wait cursor. Override
    // cursors are stacked, so each set needs its restore, and it comes before the result is shown
    // so that the message has a normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const fiscal::Retorno r = fiscal::gerarSintegraBematech(s);
    QApplication::restoreOverrideCursor();
    fiscal::mostrarRetorno(r);
}

// --- Sintegra from a Daruma printer ------------------------------------------------------------

T_frmSintegra_Daruma::T_frmSintegra_Daruma(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Exportação Sintegra"));
    auto* titulo = rotuloTitulo(QStringLiteral("Exportação Sintegra Daruma"), this);
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    // Creates a field and adds its labelled row in one step, so the order of the calls below is
    // the order on screen. It captures locals by reference and is used only inside this
    // constructor.
    const auto linha = [&](const char* rotulo, int tamanho) {
        QLineEdit* e = campo(corpo, tamanho, false);
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    // Six characters hold a date as ddMMyy, the format FormShow writes: 5 March 2024 is "050324".
    txtInicio = linha("Data Inicio do Movimento:", 6);
    txtFim = linha("Data do fim do Movimento:", 6);
    txtMunicipio = linha("Município:", 30);
    txtFax = linha("Fax:", 10);
    txtConvenio = linha("Codigo do Convenio:", 1);
    txtNatureza = linha("Codigo da Natureza:", 1);
    txtFinalidade = linha("Codigo da Finalidade:", 1);
    txtLogradouro = linha("Logradouro:", 34);
    txtNumero = linha("Numero:", 5);
    txtComplemento = linha("Complemento:", 22);
    txtBairro = linha("Bairro:", 15);
    txtCEP = linha("CEP:", 8);
    txtContato = linha("Nome Contato:", 28);
    txtTelefone = linha("Telefone:", 12);
    // Starting values for the three one-character codes. FormShow does not touch them, so these
    // are what the operator sees first.
    txtConvenio->setText(QStringLiteral("3"));
    txtNatureza->setText(QStringLiteral("3"));
    txtFinalidade->setText(QStringLiteral("1"));
    btExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btExportar);
    botoes->addWidget(btFechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(corpo);
    l->addLayout(botoes);
    connect(btExportar, &QPushButton::clicked, this, &T_frmSintegra_Daruma::btExportarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmSintegra_Daruma::primeiraExibicao()
{
    FormShow();
}

// Proposes a single day, glb_data, as both start and end of the period, then fills the address
// from the company record. If that read fails, the dates are already in place.
void T_frmSintegra_Daruma::FormShow()
{
    const QString hoje = glb_data.toString(QStringLiteral("ddMMyy"));
    txtInicio->setText(hoje);
    txtFim->setText(hoje);
    const fiscal::DadosEmpresa e = empresa();
    txtMunicipio->setText(e.cidade.left(30));
    txtLogradouro->setText(e.endereco.left(34));
    txtBairro->setText(e.bairro.left(15));
    txtNumero->setText(e.numero);
    txtCEP->setText(e.cep);
    // This form has no area-code fields, and mid(2, 10) leaves the first two characters of the
    // stored phone out: "8632221100" shows "32221100".
    txtFax->setText(e.telefone2.mid(2, 10));
    txtTelefone->setText(e.telefone1.mid(2, 10));
    txtComplemento->clear();
    txtContato->clear();
}

void T_frmSintegra_Daruma::btExportarClick()
{
    // The values are given by position and each one is a QString, so the compiler would not notice
    // two of them swapped. The order here has to follow the member order of SintegraDaruma.
    fiscal::SintegraDaruma s{txtInicio->text(),   txtFim->text(),         txtMunicipio->text(),  txtFax->text(),
                             txtConvenio->text(), txtNatureza->text(),    txtFinalidade->text(), txtLogradouro->text(),
                             txtNumero->text(),   txtComplemento->text(), txtBairro->text(),     txtCEP->text(),
                             txtContato->text(),  txtTelefone->text()};
    fiscal::mostrarRetorno(fiscal::gerarSintegraDaruma(s));
}

// --- MFD download -----------------------------------------------------------------------------

T_frmMfdEcf::T_frmMfdEcf(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(QStringLiteral("Relatório MFD ECF"));
    auto* titulo = rotuloTitulo(QStringLiteral("Download da MFD"), this);
    // The carriage returns are removed so that the label breaks its lines on the plain newlines
    // alone.
    auto* explicacao = new QLabel(
        QStringLiteral("O download da MFD é um procedimento que recupera dados\r\nde cupons e documentos fiscais "
                       "emitidos pelo ECF, essa informação\r\npode ser adquirida informando um período ou intervalo "
                       "de COO.\r\nAo final será exibida uma mensagem informando onde foi gravado o arquivo.")
            .remove(QLatin1Char('\r')),
        this);
    auto* corpo = new QWidget(this);
    txtDataInicial = new QDateEdit(relogio::hoje(), corpo);
    txtDataFinal = new QDateEdit(relogio::hoje(), corpo);
    // The screen shows two-digit years, but the widgets hold full dates, so btGerarClick can
    // format them again with four digits.
    for (QDateEdit* d : {txtDataInicial, txtDataFinal})
        d->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    txtCOOInicial = new QLineEdit(QStringLiteral("0"), corpo);
    txtCOOFinal = new QLineEdit(QStringLiteral("0"), corpo);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de relatório"), corpo);
    rbTotal = new QRadioButton(QStringLiteral("0-Download Total"), tipo);
    rbData = new QRadioButton(QStringLiteral("1-Download por Data"), tipo);
    rbCOO = new QRadioButton(QStringLiteral("2-Download por COO"), tipo);
    // Radio buttons with the same parent exclude one another, so the group box is enough to keep
    // one choice. Starting with one checked means a download type is selected from the beginning.
    rbData->setChecked(true);
    auto* lt = new QVBoxLayout(tipo);
    lt->addWidget(rbTotal);
    lt->addWidget(rbData);
    lt->addWidget(rbCOO);
    auto* g = new QGridLayout(corpo);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial"), corpo), 0, 0);
    g->addWidget(txtDataInicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Final"), corpo), 0, 2);
    g->addWidget(txtDataFinal, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("COO Inicial"), corpo), 1, 0);
    g->addWidget(txtCOOInicial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("COO Final"), corpo), 1, 2);
    g->addWidget(txtCOOFinal, 1, 3);
    g->addWidget(tipo, 2, 0, 1, 4);
    btGerar = new QPushButton(QStringLiteral("Gerar Arquivo MFD"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btGerar);
    botoes->addWidget(btFechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(explicacao);
    l->addWidget(corpo);
    l->addLayout(botoes);
    connect(btGerar, &QPushButton::clicked, this, &T_frmMfdEcf::btGerarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// When the focus leaves a COO field, its trimmed text is passed through CompletaZeros with a width
// of 6, so "123" becomes "000123". A field never entered keeps its initial "0". The event then
// goes on to the base class.
bool T_frmMfdEcf::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtCOOInicial || watched == txtCOOFinal) && event->type() == QEvent::FocusOut &&
        ui::Form::focoEntreCampos(event)) {
        // The cast holds because the condition above admits just the two COO fields, and both are
        // QLineEdit.
        auto* e = static_cast<QLineEdit*>(watched);
        e->setText(CompletaZeros(e->text().trimmed(), 6));
    }
    return ui::Form::eventFilter(watched, event);
}

// The type codes are the digits that open the radio captions: 0 total, 1 by date, 2 by COO. Only
// the limits of the chosen type are read; for a total download both stay empty, whatever the
// fields show.
void T_frmMfdEcf::btGerarClick()
{
    QString tipo = QStringLiteral("1"), inicio, fim;
    if (rbData->isChecked()) {
        // DownloadMFDECF takes the dates with four-digit years.
        inicio = txtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
        fim = txtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    } else if (rbCOO->isChecked()) {
        tipo = QStringLiteral("2");
        inicio = txtCOOInicial->text();
        fim = txtCOOFinal->text();
    } else {
        tipo = QStringLiteral("0");
    }
    // The target path is fixed, so each download names the same file whatever its type or period.
    fiscal::mostrarRetorno(
        DownloadMFDECF(fiscal::impressoraAtual(), QStringLiteral("C:\\VORUDAVARA\\RETORNO.MFD"), tipo, inicio, fim));
}
