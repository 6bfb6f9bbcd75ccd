/*
 * Reports the sales of products registered within a period, for one branch, beside that branch's
 * total sales. The branch box is refilled when it gains the focus, and for an operator tied to a
 * branch it is also locked against typing. btimprimirClick validates the period, queries the rows
 * into linhas_, computes ReceitaVenda when there are rows and the operator may see the branch, and
 * previews the listing.
 */
#include "sales_reports/screens/T_frmRelVendaCadPrd.h"

#include "cash/TotaisPeriodo.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Operadores.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/ListasVendas.h"
#include "sales_reports/Vendedores.h"
#include "sales_reports/screens/ListagemVendaCadastro.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

Connection& conexaoCadPrd()
{
    return _dm6().ConnecDm6;
}

} // namespace

T_frmRelVendaCadPrd::T_frmRelVendaCadPrd(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRelVendaCadPrd"));
    setWindowTitle(QStringLiteral("Total Vendas pela data de cadastro do Produto"));
    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    cboFilial->setMinimumWidth(260);
    // Box and inner editor are both watched, so the typing lock holds whichever of the two
    // receives the key.
    cboFilial->installEventFilter(this);
    cboFilial->lineEdit()->installEventFilter(this);
    const QDate hoje = relogio::agora().date();
    // From the first of the current month to today: on 17 May, 1 May to 17 May.
    DataIni = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataFim = new QDateEdit(hoje, this);
    DataFim->setObjectName(QStringLiteral("DataFim"));
    for (QDateEdit* d : {DataIni, DataFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    grade->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 0);
    grade->addWidget(cboFilial, 0, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Período cadastro:"), this), 1, 0);
    grade->addWidget(DataIni, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("a"), this), 1, 2);
    grade->addWidget(DataFim, 1, 3);
    raiz->addLayout(grade);
    auto* botoes = new QHBoxLayout;
    btimprimir = ui::Form::botaoNomeado(this, "btimprimir", QStringLiteral("&Imprimir"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    botoes->addStretch();
    botoes->addWidget(btimprimir);
    botoes->addWidget(btSair);
    raiz->addLayout(botoes);
    setTabOrder(cboFilial, DataIni);
    setTabOrder(DataIni, DataFim);
    setTabOrder(DataFim, btimprimir);
    setTabOrder(btimprimir, btSair);
    connect(btimprimir, &QPushButton::clicked, this, &T_frmRelVendaCadPrd::btimprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmRelVendaCadPrd::primeiraExibicao()
{
    cboFilial->setCurrentText(glb_filial);
    cboFilial->setFocus();
}

// True when the operator's record gives access to "Todas"; with another value the operator is held
// to a branch. Read from the database on each call, so a change of access counts at the next entry
// into the box.
bool T_frmRelVendaCadPrd::filialLivre() const
{
    return conexaoCadPrd()
               .scalar(QStringLiteral("select filialacesso from senhas where operador = :o"),
                       {{QStringLiteral("o"), glb_operador}})
               .toString() == QLatin1String("Todas");
}

void T_frmRelVendaCadPrd::cboFilialEnter()
{
    const bool livre = filialLivre();
    // The lock is stored on the box and read by eventFilter. Before the first entry the property
    // does not exist and reads as false.
    cboFilial->setProperty("filialPresa", !livre);
    QStringList itens = vendasprodutos::itensFiliais(conexaoCadPrd(), glb_operador, glb_filial, livre);
    // This report works on one branch. Left in the list, "Todas" is exactly five characters long
    // and would reach the query as if it were a branch code.
    itens.removeAll(QStringLiteral("Todas"));
    // Saved before clear, which empties the editor, and put back afterwards so that refilling the
    // list does not change the chosen branch.
    const QString atual = cboFilial->currentText();
    cboFilial->blockSignals(true);
    cboFilial->clear();
    cboFilial->addItems(itens);
    cboFilial->setCurrentText(atual);
    cboFilial->blockSignals(false);
}

// Applies the branch lock to key presses and loads the branch list on focus. A blocked key is
// consumed here; other events continue to the base class.
bool T_frmRelVendaCadPrd::eventFilter(QObject* watched, QEvent* event)
{
    // Children added while the window is built pass here before the branch box exists.
    const bool naFilial = cboFilial && (watched == cboFilial || watched == cboFilial->lineEdit());
    if (naFilial && event->type() == QEvent::KeyPress && cboFilial->property("filialPresa").toBool()) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Enter and Tab still pass, or the keyboard could not leave a locked box.
        if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Tab && k != Qt::Key_Backtab)
            return true;
    }
    if (cboFilial && watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible())
        ui::comErroMostrado([&] { cboFilialEnter(); });
    return ui::Form::eventFilter(watched, event);
}

void T_frmRelVendaCadPrd::btimprimirClick()
{
    // An empty text means the period is accepted. The assignment also clears the message of an
    // earlier run.
    mensagem = vendacadastro::validarPeriodo(DataIni->date(), DataFim->date());
    if (!mensagem.isEmpty()) {
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        DataIni->setFocus();
        return;
    }
    ui::comErroMostrado([&] {
        // The branch code is the first five characters of the text: "00001 -  Centro" gives
        // "00001", and a bare five-character code passes whole.
        const QString filial = cboFilial->currentText().left(5);
        linhas_ = vendacadastro::consultar(conexaoCadPrd(), {filial, DataIni->date(), DataFim->date()});
        // Reset first, so that a run without rows or without access does not show the total of the
        // run before it.
        ReceitaVenda = Currency();
        if (!linhas_.empty()) {
            // The cash-period total of the branch, from the start date to the working date, every operator.
            if (!acesso::SemRestricaoFilial(filial, glb_operador)) {
                QApplication::beep();
                mensagem = QStringLiteral("Operador com restrição de acesso a filial.!");
                T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
            } else {
                ReceitaVenda =
                    cash::somarPeriodo(_dm3().ConnecDm3, {DataIni->date(), glb_data, filial, QStringLiteral("Todos")})
                        .ReceitaVenda;
            }
        }
        // Built even when no rows were found, so an empty period also gives a preview.
        vendacadastro::CabecalhoListagem c;
        c.fantasia = vendedores::fantasia(conexaoCadPrd(), glb_filial);
        c.filial = cboFilial->currentText();
        c.usuario = glb_operador;
        c.inicio = DataIni->date();
        c.fim = DataFim->date();
        c.agora = relogio::agora();
        c.rodapeTitulo = glb_titulo;
        c.rodapeVersao = glb_versao;
        const report::TextReport r = vendacadastro::listagem(linhas_, ReceitaVenda, c);
        report::PrintOptions o = opcoesImpressaoDaEstacao();
        report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia"), this);
    });
}
