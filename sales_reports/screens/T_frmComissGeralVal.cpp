/*
 * Shows what the sellers of one branch earned in a period, split by payment type, and previews it
 * as a listing. Processing reads the branch, dates and ticked types, keeps the result in linhas_
 * and fills the grid from it. Printing builds the listing from the same linhas_, so processing has
 * to come first, and processado_ records that it did. The branch list is filled when its combo box
 * gains focus, through the event filter.
 */
#include "sales_reports/screens/T_frmComissGeralVal.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/screens/ComissaoPartes.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensComissao.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

T_frmComissGeralVal::T_frmComissGeralVal(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmComissGeralVal"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Comissão geral de vendedores por valor"), this));
    const QDate hoje = relogio::hoje();
    // No person is chosen on this form, so the label is empty and the name null. The date handed
    // over is the first of the current month: on 17 May it is 1 May.
    const comissao::LinhaTopo topo =
        comissao::linhaTopo(this, raiz, QString(), nullptr, "dataF", QDate(hoje.year(), hoje.month(), 1));
    cbofilial = topo.filial;
    dataI = topo.inicio;
    dataF = topo.fim;
    montarCaixasTipos(this, raiz);
    // Row 0 carries the column titles, because the horizontal header is hidden; sellers start at
    // row 1.
    Grid = new QTableWidget(1, 9, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setColumnWidth(0, 150);
    for (int c = 1; c < 9; ++c)
        Grid->setColumnWidth(c, 95);
    Grid->setMinimumSize(150 + 8 * 95 + 20, 300);
    const QStringList titulos{QStringLiteral("Vendedor"),   QStringLiteral("Valor"),       QStringLiteral("Dinheiro"),
                              QStringLiteral("Cheque"),     QStringLiteral("Cartão"),      QStringLiteral("Crediário"),
                              QStringLiteral("Financeira"), QStringLiteral("Recebimento"), QStringLiteral("Devolução")};
    for (int c = 0; c < 9; ++c)
        Grid->setItem(0, c, new QTableWidgetItem(titulos[c]));
    raiz->addWidget(Grid);
    auto* botoes = new QHBoxLayout;
    btProcessar = ui::Form::botaoNomeado(this, "btProcessar", QStringLiteral("Processar"));
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btProcessar, btImprimir, btSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    cbofilial->installEventFilter(this);
    connect(btProcessar, &QPushButton::clicked, this, &T_frmComissGeralVal::btProcessarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmComissGeralVal::btImprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
}

bool T_frmComissGeralVal::eventFilter(QObject* watched, QEvent* event)
{
    // The visibility test keeps focus events that arrive before the form is shown from refilling
    // the list.
    if (watched == cbofilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible())
        ui::comErroMostrado([&] { cbofilialEnter(); });
    return ui::Form::eventFilter(watched, event);
}

void T_frmComissGeralVal::cbofilialEnter()
{
    // Read before the refill, so the test below sees what the user had. Only a blank choice moves
    // to the first branch.
    const QString atual = cbofilial->currentText();
    comissao::preencherFiliais(cbofilial);
    if (atual.trimmed().isEmpty() && cbofilial->count() > 0)
        cbofilial->setCurrentIndex(0);
}

QString T_frmComissGeralVal::filial() const
{
    // The code sits in the first five characters of the entry: "12   Centro" gives "12". A blank
    // combo box gives an empty string, which btProcessarClick refuses.
    return cbofilial->currentText().left(5).trimmed();
}

void T_frmComissGeralVal::btProcessarClick()
{
    if (filial().isEmpty()) {
        cbofilial->setFocus();
        T_frmMensagens::Mensagem(QStringLiteral("Selecione uma filial !"), u'I', {mbOk});
        return;
    }
    // Emptied before the query, so a query that throws leaves no rows of an earlier run behind.
    linhas_.clear();
    ui::comErroMostrado([&] {
        linhas_ = comissao::geralPorValores(_dm().ConnecDm, filial(), dataI->date(), dataF->date(), tipos());
        processado_ = true;
    });
    // Lines without a name get no row, so they are left out of the count too. With five lines, two
    // of them unnamed, the grid has 1 + 3 rows and r runs from 1 to 3.
    int n = 0;
    for (const comissao::LinhaGeral& l : linhas_)
        n += l.nome.isEmpty() ? 0 : 1;
    Grid->setRowCount(1 + n);
    int r = 1;
    for (const comissao::LinhaGeral& l : linhas_) {
        if (l.nome.isEmpty())
            continue;
        // The order must follow the titles set in the constructor, as v[c] goes to column c + 1.
        const std::vector<Currency> v{l.liquido(), l.dinheiro,   l.cheque,      l.cartao,
                                      l.crediario, l.financeira, l.recebimento, l.devolucao};
        Grid->setRowHeight(r, 20);
        Grid->setItem(r, 0, new QTableWidgetItem(l.nome));
        for (int c = 0; c < 8; ++c)
            Grid->setItem(r, c + 1, new QTableWidgetItem(v[size_t(c)].format(u"#,###,##0.00")));
        ++r;
    }
}

void T_frmComissGeralVal::btImprimirClick()
{
    if (!processado_) {
        T_frmMensagens::Mensagem(QStringLiteral("Clique em processar antes !"), u'I', {mbOk});
        return;
    }
    ui::comErroMostrado([&] {
        comissao::visualizar(comissao::relatorioGeralValores(comissao::cabecalhoDaSessao(dataI->date(), dataF->date()),
                                                             filial(), linhas_, tipos()),
                             this);
    });
}
