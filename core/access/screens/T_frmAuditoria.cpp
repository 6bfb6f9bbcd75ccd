/*
 * Gathers the criteria for a listing of audit rows, runs the query and shows the result in a print
 * preview. Callers enter through abrir, which checks the right before the dialog is built, offers
 * the update notice and then blocks in the modal show. The constructor already reads branches and
 * operators, so the database connection has to work by then. The operator box depends on the
 * chosen branch and is refilled each time the user picks one. BitBtn6Click takes one snapshot of
 * the widgets through filtro and uses it for both the query and the report, so the two describe
 * the same selection.
 */
#include "core/access/screens/T_frmAuditoria.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Servidor.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "core/access/Access.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

T_frmAuditoria::T_frmAuditoria(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmAuditoria"));
    setWindowTitle(QStringLiteral("Auditoria de operadores do sistema"));
    auto* root = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Auditoria de operadores do sistema"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    root->addWidget(titulo);

    auto* campos = new QFormLayout();
    cboFilial = new QComboBox(this);
    cboOperador = new QComboBox(this);
    txtdoc = new QLineEdit(QStringLiteral("0"), this);
    txtcodcli = new QLineEdit(QStringLiteral("0"), this);
    // The validator works on int, and 999999999 fits in it. An emptied box is still possible;
    // filtro then reads it as 0, the same value as the initial text.
    txtdoc->setValidator(new QIntValidator(0, 999999999, txtdoc));
    txtcodcli->setValidator(new QIntValidator(0, 999999999, txtcodcli));
    campos->addRow(QStringLiteral("Filial :"), cboFilial);
    campos->addRow(QStringLiteral("Operador :"), cboOperador);
    campos->addRow(QStringLiteral("Documento:"), txtdoc);
    campos->addRow(QStringLiteral("Cód.: Cliente:"), txtcodcli);
    root->addLayout(campos);

    auto* grupo = new QGroupBox(QStringLiteral("Departamento"), this);
    auto* grade = new QGridLayout(grupo);
    RadioGroup2 = new QButtonGroup(this);
    const QStringList itens = {QStringLiteral("&Todas as ocorrências"),
                               QStringLiteral("&Acessos"),
                               QStringLiteral("C&lientes"),
                               QStringLiteral("&Produtos"),
                               QStringLiteral("&Venda"),
                               QStringLiteral("&Contas a pagar"),
                               QStringLiteral("&Estornos"),
                               QStringLiteral("Cai&xa")};
    // The button id is the position in itens, and setDepartamento and filtro cast it to and from
    // acesso::Departamento. The order of the captions therefore has to follow the enum values.
    // Three buttons fit in a row: i = 5 lands in row 1, column 2.
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens.at(i), grupo);
        RadioGroup2->addButton(b, i);
        grade->addWidget(b, i / 3, i % 3);
    }
    RadioGroup2->button(0)->setChecked(true);
    root->addWidget(grupo);

    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* pl = new QFormLayout(periodo);
    DataI = new QDateEdit(periodo);
    DataF = new QDateEdit(periodo);
    // Both ends start on the current date, so an untouched dialog asks for today alone.
    for (QDateEdit* d : {DataI, DataF}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setDate(QDate::currentDate());
    }
    pl->addRow(QStringLiteral("Data Inicial :"), DataI);
    pl->addRow(QStringLiteral("Data Final :"), DataF);
    root->addWidget(periodo);

    pnlAguarde = new QFrame(this);
    auto* al = new QHBoxLayout(pnlAguarde);
    al->addWidget(new QLabel(QStringLiteral("Aguarde... processando...."), pnlAguarde));
    pnlAguarde->hide();
    root->addWidget(pnlAguarde);

    auto* botoes = new QHBoxLayout();
    BitBtn6 = new QPushButton(QStringLiteral("Iniciar auditoria..."), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Fechar"), this);
    BitBtn6->setAutoDefault(false);
    BitBtn3->setAutoDefault(false);
    botoes->addWidget(BitBtn6);
    botoes->addWidget(BitBtn3);
    root->addLayout(botoes);

    // Opening: the branch box on the logged-in branch, the operator box for it on "TODOS".
    cboFilial->addItem(QStringLiteral("TODAS"));
    const DataSet filiais =
        _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
    // Index 0 is "TODAS", which stays selected when the logged-in branch is not among the rows
    // read.
    int atual = 0;
    for (int i = 0; i < filiais.recordCount(); ++i) {
        const QString codigo = filiais.field(i, "codigofilial").asString();
        // The item text must begin with the branch code, because preencherOperadores cuts the code
        // back out of it. The first row read gets index 1, after "TODAS", hence count() - 1 below
        // rather than i.
        cboFilial->addItem((codigo + QLatin1Char(' ') + filiais.field(i, "descricao").asString()).toUpper());
        if (codigo == glb_filial)
            atual = cboFilial->count() - 1;
    }
    cboFilial->setCurrentIndex(atual);
    preencherOperadores();

    // QComboBox::activated fires only on a choice by the user, so the setCurrentIndex above does
    // not trigger it; that is why the constructor calls preencherOperadores itself.
    connect(cboFilial, &QComboBox::activated, this, [this] {
        cboFilialChange();
        cboFilialExit();
    });
    connect(BitBtn6, &QPushButton::clicked, this, &T_frmAuditoria::BitBtn6Click);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmAuditoria::BitBtn3Click);
}

// Returns true once the dialog has been shown and closed, whether or not a report was produced;
// false means only that the right was missing. The dialog lives on the stack, which works because
// showModal does not return until it is closed.
bool T_frmAuditoria::abrir(const QString& direito, QWidget* parent)
{
    if (!acesso::temDireito(direito)) {
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado  !"), 'C', {mbOk});
        return false;
    }
    T_frmAuditoria f(parent);
    f.FormShow();
    f.showModal();
    return true;
}

void T_frmAuditoria::FormShow()
{
    // The notice of what changed in this screen after an update, once per operator and branch.
    const QString forma = QStringLiteral("_frmAuditoria");
    // The first call, with false, supplies the text. The second, with true, follows only when that
    // text was not empty and the message dialog returned true, so a notice answered otherwise does
    // not reach it.
    const QString aviso = VerificaMensagemAtualizacao(glb_versao, forma, glb_operador, glb_filial, false);
    if (!aviso.isEmpty() && T_frmMensagemAtualizacao::Mensagem(
                                aviso, QStringLiteral("Auditoria de Operadores"),
                                QStringLiteral("Olá ") + glb_operador + QStringLiteral("!") +
                                    QStringLiteral(" Esta mensagem é sobre melhorias na auditoria de operadores.")))
        VerificaMensagemAtualizacao(glb_versao, forma, glb_operador, glb_filial, true);
}

void T_frmAuditoria::preencherOperadores()
{
    cboOperador->clear();
    cboOperador->addItem(QStringLiteral("TODOS"));
    const QString filial = cboFilial->currentText();
    DataSet ds;
    // "TODAS" is compared as exact text and lists the operators of every branch. For other items
    // the first five characters are the code: "00001 MATRIZ" binds "00001". This relies on branch
    // codes being five characters long.
    if (filial == QLatin1String("TODAS"))
        ds = _dm().ConnecDm.select(QStringLiteral("select operador from senhas order by operador"));
    else
        ds = _dm().ConnecDm.select(
            QStringLiteral("select operador from senhas where codigofilial = :f order by operador"),
            {{QStringLiteral("f"), filial.left(5)}});
    for (int i = 0; i < ds.recordCount(); ++i)
        cboOperador->addItem(ds.field(i, "operador").asString().toUpper());
    cboOperador->setCurrentIndex(0);
}

void T_frmAuditoria::cboFilialChange()
{
    cboOperador->setCurrentIndex(0);
}

void T_frmAuditoria::cboFilialExit()
{
    preencherOperadores();
}

// The enum value is used directly as a button id, so it must lie between 0 and 7; button() returns
// null for an id that was not added.
void T_frmAuditoria::setDepartamento(acesso::Departamento d)
{
    RadioGroup2->button(int(d))->setChecked(true);
}

acesso::FiltroAuditoria T_frmAuditoria::filtro() const
{
    acesso::FiltroAuditoria f;
    f.inicio = DataI->date();
    f.fim = DataF->date();
    // checkedId is -1 when no button is checked; max turns that into 0, the first entry, before
    // the cast.
    f.departamento = acesso::Departamento(std::max(0, RadioGroup2->checkedId()));
    f.operador = cboOperador->currentText();
    f.documento = txtdoc->text().toLongLong();
    f.codigoCliente = txtcodcli->text().toLongLong();
    f.filial = cboFilial->currentText();
    return f;
}

void T_frmAuditoria::BitBtn6Click()
{
    pnlAguarde->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const acesso::FiltroAuditoria f = filtro();
    DataSet linhas;
    // The wait cursor sits on a stack and must be popped once for the push above. The handler
    // undoes the cursor and the panel on failure too, then passes the exception on; without it the
    // application would keep the wait cursor.
    try {
        linhas = acesso::consultarAuditoria(_dm7().ConnecDm7, f);
    } catch (...) {
        pnlAguarde->hide();
        QApplication::restoreOverrideCursor();
        throw;
    }
    pnlAguarde->hide();
    QApplication::restoreOverrideCursor();
    if (linhas.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma ocorrência registrada no período!"), 'I', {mbOk});
        return;
    }
    const bool detalhado = T_frmMensagens::Mensagem(QStringLiteral("Mostrar detalhado ?"), 'Q', {mbSim, mbNao});

    acesso::CabecalhoAuditoria c;
    // The trade name comes from the branch of the logged-in operator, while c.filial below carries
    // the branch chosen in the filter. The two can differ.
    c.fantasia = _dm()
                     .ConnecDm
                     .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                             {{QStringLiteral("f"), glb_filial}})
                     .toString();
    c.operador = glb_operador;
    c.filial = f.filial;
    c.titulo = glb_titulo;
    c.versao = glb_versao;
    // Only the simple report depends on the department; the detailed one is built from the rows
    // and the header alone.
    const report::TextReport r =
        detalhado ? acesso::relatorioDetalhado(linhas, c) : acesso::relatorioSimples(linhas, c, f.departamento);
    report::PrintOptions opcoes;
    // The print manager setting is read only when the data set has a row and the column exists.
    // Otherwise opcoes keeps its default.
    const DataSet& ecf = _dm5().ClientDataSetECF;
    if (!ecf.isEmpty() && ecf.hasField(QStringLiteral("usargerenciador")))
        opcoes.usePrintManager = report::usaGerenciador(ecf.field(0, "usargerenciador").asString());
    report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Prévia de Impressão"), this);
}

void T_frmAuditoria::BitBtn3Click()
{
    // Ends the modal loop started by abrir, which ignores the result code.
    done(QDialog::Rejected);
}
