/*
 * Lists the recorded movements of deposited cheques, passed-on cheques or cards, reverses one of
 * them and prints them. What tipo() returns decides the titles, the query and the report. FormShow
 * sets the filter's start values and runs btFiltrarClick, which puts the result in modelo_; the
 * other actions work on that list and on the row linhaAtual gives. Printing queries the
 * receivables afresh and passes them to relatorioLotes, which draws the pages for the preview.
 * Database work runs inside ui::comErroMostrado, and an action whose query fails stops there.
 */
#include "banking/screens/T_FrmCHCArec.h"

#include "banking/Contas.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/T_frmContasBancoExtrato.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace lotes = banking::lotes;
using banking::aviso;

namespace banking {

namespace {
QString dataBr(const DataSet& d, int i, const char* campo)
{
    return d.field(i, QString::fromLatin1(campo)).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}
// Trimmed because padding from the format would count as text and shift the right-aligned figures.
QString v2(const Currency& v)
{
    return v.format(u"##0.00").trimmed();
}
} // namespace

// Draws in one pass, adding up value and discount as the rows go by, then prints the totals and
// goes over the pages again for their numbers. An empty data set still gives one page with the
// heading and zero totals.
report::Document relatorioLotes(const DataSet& d, lotes::Tipo tipo, const QString& fantasia)
{
    using report::Align;
    using report::Font;
    // Decides the field names and columns below: the card rows have no exchange date, days or
    // discount, so those fields are read for cheques only.
    const bool cheques = tipo != lotes::Tipo::Cartoes;
    const QString titulo =
        tipo == lotes::Tipo::ChequesRepassados    ? QStringLiteral(" -  Relatório de Cheques Repassados")
        : tipo == lotes::Tipo::ChequesDepositados ? QStringLiteral(" -  Relatório de Cheques Depositados")
                                                  : QStringLiteral(" -  Relatório de Cartoes");
    report::Document doc;
    // Drops the four characters " -  " that join the title to the branch name in the heading,
    // leaving for example "Relatório de Cartoes".
    doc.title = titulo.mid(4);
    const Font f7{report::FontFamily::Helvetica, 7}, f8{report::FontFamily::Helvetica, 8};
    const Font f12{report::FontFamily::Helvetica, 12}, f8b{report::FontFamily::Helvetica, 8, true};
    // Shared by all pages. The column names are one text spaced out with blanks, so a column moved
    // in the rows below needs its blanks adjusted here as well.
    const auto cabecalho = [&](report::Page& p) {
        p.text(1, 1.2, fantasia + titulo, f12);
        p.line(1, 2, 20, 2);
        p.text(1, 2.6,
               cheques ? QStringLiteral("Destinatário                                          Vencimento          "
                                        "Repasse           Troca           Cheque     Dias         Valor        "
                                        "Desconto                  Total  ")
                       : QStringLiteral("Cartão                                                Vencimento          "
                                        "Depósito                          Numero                   Valor          "
                                        "                         Total  "),
               f8);
    };
    // p is the page being drawn. It is set again at each break, so that later rows do not go to
    // the page before.
    report::Page* p = &doc.addPage();
    cabecalho(*p);
    double y = 3;
    Currency valor, desconto;
    for (int i = 0; i < d.recordCount(); ++i) {
        // Rows run from 3 to 28 in steps of 0.5, which makes 51 to a page; the 52nd finds y at
        // 28.5 and opens a new one.
        if (y > 28) {
            p = &doc.addPage();
            cabecalho(*p);
            y = 3;
        }
        const Currency v = d.field(i, QStringLiteral("valor")).asCurrency();
        // Cards get a zero discount, so the same sums serve both kinds. A cheque of 100.00 with a
        // discount of 3.50 shows 96.50 in the last column, and a card shows its full value there.
        const Currency ds = cheques ? d.field(i, QStringLiteral("valordesconto")).asCurrency() : Currency();
        valor += v;
        desconto += ds;
        // The name is cut because the due date starts at 6 on the same line.
        p->text(1, y, d.field(i, QString::fromLatin1(cheques ? "destinatario" : "cartao")).asString().left(30), f7);
        p->text(6, y, dataBr(d, i, "vencimento"), f8);
        p->text(8, y, dataBr(d, i, cheques ? "datarepasse" : "datadeposito"), f8);
        if (cheques) {
            p->text(10, y, dataBr(d, i, "datatroca"), f8);
            p->text(13.5, y, d.field(i, QStringLiteral("dias")).asString(), f8);
            p->text(17.5, y, v2(ds), f8, Align::Right);
        }
        p->text(12, y, d.field(i, QString::fromLatin1(cheques ? "cheque" : "numero")).asString(), f8);
        p->text(15.5, y, v2(v), f8, Align::Right);
        p->text(19.5, y, v2(v - ds), f8, Align::Right);
        y += 0.5;
    }
    // The same limit as for the rows, tested again because the last row may have filled the page:
    // after exactly 51 rows the totals go to a new page under their own heading.
    if (y > 28) {
        p = &doc.addPage();
        cabecalho(*p);
        y = 3;
    }
    p->line(1, y, 20, y);
    y += 0.5;
    p->text(8, y, QStringLiteral("Totais ..."), f8b);
    p->text(15.5, y, v2(valor), f8b, Align::Right);
    p->text(17.5, y, v2(desconto), f8b, Align::Right);
    p->text(19.5, y, v2(valor - desconto), f8b, Align::Right);
    // The number of pages is known only now, so "Página 1/3" cannot be written while the rows are
    // drawn.
    const int total = doc.pageCount();
    for (int i = 0; i < total; ++i)
        doc.pages[i].text(20, 0.8,
                          QStringLiteral("Página ") + QString::number(i + 1) + QLatin1Char('/') +
                              QString::number(total) + QString(9, QLatin1Char(' ')),
                          f8, Align::Right);
    return doc;
}

} // namespace banking

// Builds and connects the controls without touching the database. Whatever depends on tipo() or on
// stored data waits for FormShow. The widgets belong to their Qt parents and are freed with the
// form.
T_FrmCHCArec::T_FrmCHCArec(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    Label55 = rotuloTitulo(QStringLiteral("Últimos 15 movimentos"), this);
    raiz->addWidget(Label55);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    // The field names must match those of the data set that lotes::listar returns. The two money
    // columns carry a mask and are right-aligned by hand, as the plain column type does not link
    // the two.
    modelo_->setColumns({{QStringLiteral("total"), QStringLiteral("Total R$:"), QStringLiteral("##0.00"), dir},
                         {QStringLiteral("operador"), QStringLiteral("Operador")},
                         {QStringLiteral("contabancaria"), QStringLiteral("Conta Bancária")},
                         {QStringLiteral("tipopagamento"), QStringLiteral("TP")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("despesas"), QStringLiteral("Despesas R$"), QStringLiteral("##0.00"), dir}});
    banking::prepararGrade(DBGrid1, modelo_);
    DBGrid1->setMinimumSize(600, 260);
    raiz->addWidget(DBGrid1, 1);

    auto* procurar = new QGroupBox(QStringLiteral("Procurar pela data"), this);
    auto* g = new QGridLayout(procurar);
    dtIni = new QDateEdit(procurar);
    dtIni->setObjectName(QStringLiteral("dtIni"));
    dtFim = new QDateEdit(procurar);
    dtFim->setObjectName(QStringLiteral("dtFim"));
    for (QDateEdit* e : {dtIni, dtFim}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    cboFilial = new QComboBox(procurar);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    btFiltrar = botaoNomeado(procurar, "btFiltrar", QStringLiteral("Filtrar"));
    chkDestinatario = new QCheckBox(QStringLiteral("Informar Destinatário"), procurar);
    chkDestinatario->setObjectName(QStringLiteral("chkDestinatario"));
    txtDestinatario = campoNomeado(procurar, "txtDestinatario", 50);
    // Hidden until chkDestinatario is ticked; the toggled handler below shows it and moves the
    // focus there.
    txtDestinatario->setVisible(false);
    g->addWidget(new QLabel(QStringLiteral("Inicio"), procurar), 0, 0);
    g->addWidget(dtIni, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fim"), procurar), 0, 2);
    g->addWidget(dtFim, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Filial :"), procurar), 0, 4);
    g->addWidget(cboFilial, 0, 5);
    g->addWidget(btFiltrar, 0, 6);
    g->addWidget(chkDestinatario, 1, 0, 1, 2);
    g->addWidget(txtDestinatario, 1, 2, 1, 4);
    raiz->addWidget(procurar);

    auto* barra = new QHBoxLayout;
    auto* impressao = new QGroupBox(QStringLiteral("Impressão"), this);
    auto* hi = new QHBoxLayout(impressao);
    optLancamento = new QRadioButton(QStringLiteral("por lançamento"), impressao);
    optPeriodo = new QRadioButton(QStringLiteral("por período"), impressao);
    // One of the two must be chosen from the start, since printing reads only optLancamento and
    // takes the other case as by period.
    optLancamento->setChecked(true);
    hi->addWidget(optLancamento);
    hi->addWidget(optPeriodo);
    barra->addWidget(impressao);
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    BitBtn2 = botaoNomeado(this, "BitBtn2", QStringLiteral("&Estornar"));
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("&Fechar"));
    barra->addStretch(1);
    barra->addWidget(btImprimir);
    barra->addWidget(BitBtn2);
    barra->addWidget(BitBtn1);
    raiz->addLayout(barra);

    connect(btFiltrar, &QPushButton::clicked, this, &T_FrmCHCArec::btFiltrarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_FrmCHCArec::BitBtn2Click);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmCHCArec::btImprimirClick);
    // Closing ends the dialog as rejected, while a completed reversal ends it as accepted, so the
    // caller can tell them apart.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // Unticking only hides the field and keeps its text. The filter and the report therefore look
    // at the box as well, not at the text alone.
    connect(chkDestinatario, &QCheckBox::toggled, this, [this](bool sim) {
        txtDestinatario->setVisible(sim);
        if (sim)
            txtDestinatario->setFocus();
    });
}

// Refers to the model's own data set, which btFiltrarClick replaces, so take needed values out
// before the list is loaded again.
const DataSet& T_FrmCHCArec::lista() const
{
    return modelo_->dataSet();
}

// Gives -1 for an empty list, and row 0 when there are rows but none is current. Callers must test
// for -1 before they read a field.
int T_FrmCHCArec::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return lista().isEmpty() ? -1 : (i.isValid() ? i.row() : 0);
}

// The order matters: the dates and the branch are set first because the closing btFiltrarClick
// reads them from the controls.
void T_FrmCHCArec::FormShow()
{
    dtIni->setDate(glb_data);
    dtFim->setDate(glb_data);
    Label55->setText(tipo() == lotes::Tipo::ChequesDepositados  ? QStringLiteral("Movimento de cheques Depositados")
                     : tipo() == lotes::Tipo::ChequesRepassados ? QStringLiteral("Movimento de cheques Repassados")
                                                                : QStringLiteral("Movimento de cartões"));
    // A recipient can be asked for with passed-on cheques only; for the other kinds the box stays
    // disabled.
    chkDestinatario->setEnabled(tipo() == lotes::Tipo::ChequesRepassados);
    ui::comErroMostrado([this] {
        const DataSet f = _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais"
                                                               " order by codigofilial"));
        // Emptied first so that showing the form again does not list the branches twice.
        cboFilial->clear();
        for (int i = 0; i < f.recordCount(); ++i) {
            const QString codigo = f.field(i, QStringLiteral("codigofilial")).asString();
            // The code must come first in the text, because the filter and the report take the
            // branch from its first five characters.
            cboFilial->addItem(codigo + QLatin1Char(' ') + f.field(i, QStringLiteral("descricao")).asString());
            // Preselects the session's branch. If it is not in the list, the first entry stays
            // current, as QComboBox does once items are added.
            if (codigo == glb_filial)
                cboFilial->setCurrentIndex(i);
        }
    });
    btFiltrarClick();
    DBGrid1->setFocus();
}

// Reads all filter values from the controls anew. If the query fails, the error is shown and the
// former list stays in the grid, because setDataSet is reached only with a result.
void T_FrmCHCArec::btFiltrarClick()
{
    lotes::Filtro f;
    f.tipo = tipo();
    f.inicio = dtIni->date();
    f.fim = dtFim->date();
    f.filial = cboFilial->currentText().left(5);
    f.porDestinatario = chkDestinatario->isChecked();
    f.destinatario = txtDestinatario->text().trimmed();
    ui::comErroMostrado([&] { modelo_->setDataSet(lotes::listar(_dm6().ConnecDm6, f)); });
    // Selecting the first row gives the reversal and the printing a visible current row straight
    // away.
    if (!lista().isEmpty())
        DBGrid1->selectRow(0);
}

// Works in two steps: lotes::analisar says what is possible for the current row, and
// lotes::estornar acts only after the operator agrees. An analysis that answers Extrato leads to
// the account statement, Confirmar goes on to the question, and other answers are shown as a
// message.
void T_FrmCHCArec::BitBtn2Click()
{
    Connection& c = _dm6().ConnecDm6;
    const int linha = linhaAtual();
    lotes::AnaliseEstorno a;
    if (!ui::comErroMostrado([&] { a = lotes::analisar(c, sessaoAtual(), tipo(), lista(), linha); }))
        return;
    switch (a.estorno) {
    case lotes::Estorno::Extrato: {
        // The deposit is reversed on the account's statement, by deleting its credit.
        DataSet contas;
        // The statement needs the whole account, while the analysis gives only its id, so the
        // group's accounts are read and the matching row is turned into e.conta before the window
        // opens.
        if (!ui::comErroMostrado([&] { contas = banking::listarContas(_dm4().ConnecDm4, glb_grupo); }))
            return;
        T_frmContasBancoExtrato e(this);
        for (int i = 0; i < contas.recordCount(); ++i)
            if (contas.field(i, QStringLiteral("id_conta")).asInteger() == a.id_conta)
                e.conta = banking::contaDaLinha(contas, i);
        e.showModal();
        // Loaded again because a credit deleted in the statement may have changed this list.
        btFiltrarClick();
        return;
    }
    case lotes::Estorno::Confirmar:
        break;
    default:
        // The text is also kept in the member mensagem, so it can still be read after the message
        // box is closed.
        mensagem = lotes::mensagem(a.estorno);
        aviso(mensagem, u'I');
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma estorno ?"), u'Q', {mbSim, mbNao}))
        return;
    // The movement is identified by its interpolador, not by its row number. The read needs a real
    // row, so the analysis must not answer Confirmar for row -1.
    const QString chave = lista().field(linha, QStringLiteral("interpolador")).asString();
    // Here Confirmar means that the reversal was done; another value is a refusal, shown as a
    // message with the form left open.
    lotes::Estorno r = lotes::Estorno::Confirmar;
    if (!ui::comErroMostrado([&] { r = lotes::estornar(c, sessaoAtual(), chave); }))
        return;
    if (r != lotes::Estorno::Confirmar) {
        aviso(lotes::mensagem(r), u'I');
        return;
    }
    // Closes the form after a successful reversal, so the list is not loaded again here.
    accept();
}

// Prints either the current movement or the whole period. The rows come from a new query and not
// from the grid, which holds one line per movement.
void T_FrmCHCArec::btImprimirClick()
{
    const int linha = linhaAtual();
    // An empty list stops the printing only where a row is needed: for cards, or for cheques by
    // movement. A cheque report by period goes on, since the dates and the branch are enough for
    // it.
    if (lista().isEmpty() && (tipo() == lotes::Tipo::Cartoes || optLancamento->isChecked())) {
        aviso(QStringLiteral("Tabela vazia !"), u'I');
        return;
    }
    lotes::FiltroRelatorio f;
    f.tipo = tipo();
    // Cards are printed by movement even when "por período" is chosen.
    f.porLancamento = tipo() == lotes::Tipo::Cartoes || optLancamento->isChecked();
    // Without a row the key stays empty; past the test above, that happens only in a cheque report
    // by period.
    f.interpolador = linha >= 0 ? lista().field(linha, QStringLiteral("interpolador")).asString() : QString();
    f.filial = cboFilial->currentText().left(5);
    f.inicio = dtIni->date();
    f.fim = dtFim->date();
    if (chkDestinatario->isChecked())
        f.destinatario = txtDestinatario->text().trimmed();
    DataSet linhas;
    QString fantasia;
    // Both queries share one guard, so a failure in either shows the error and no half-filled
    // preview opens. The heading's name is that of the branch chosen in the box, which may differ
    // from the session's.
    if (!ui::comErroMostrado([&] {
            linhas = lotes::recebiveis(_dm6().ConnecDm6, f);
            fantasia = _dm()
                           .ConnecDm
                           .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                   {{QStringLiteral("f"), f.filial}})
                           .toString();
        }))
        return;
    report::PrintOptions o;
    report::PreviewWindow::preview(banking::relatorioLotes(linhas, tipo(), fantasia), o);
}

// Escape starts the reversal and is not passed on, so the base dialog does not close on it; other
// keys go to ui::Form.
void T_FrmCHCArec::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    ui::Form::keyPressEvent(e);
}
