/*
 * Shows a read-only grid of commission rows for one seller and sends the same list by e-mail.
 * mostrar fills the window and keeps the rows and the total text, and btEmailClick later builds
 * the message body from those kept copies, so mostrar has to run before the button has anything to
 * send. The public email and Assunto fields are read at click time and must be set by then.
 */
#include "sales_reports/screens/T_frmListComCR.h"

#include "core/screens/T_frmEnviarEmail.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

T_frmListComCR::T_frmListComCR(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmListComCR"));
    setWindowTitle(QStringLiteral("Listagem de Clientes para pagamento de Comissão"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Vendedor:"), this));
    lblVendedor = new QLabel(this);
    lblVendedor->setObjectName(QStringLiteral("lblVendedor"));
    topo->addWidget(lblVendedor);
    topo->addStretch();
    raiz->addLayout(topo);
    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Cliente "), QStringLiteral("Valor R$"),
                                        QStringLiteral("%Com."), QStringLiteral("Vlr.Comissão")});
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumnWidth(0, 70);
    DBGrid1->setColumnWidth(1, 250);
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    raiz->addWidget(DBGrid1);
    auto* rodape = new QHBoxLayout;
    btEmail = ui::Form::botaoNomeado(this, "btEmail", QStringLiteral("Envair &E-mail"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    rodape->addWidget(btEmail);
    rodape->addWidget(btSair);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("TOTAL R$:"), this));
    lblTotal = new QLabel(QStringLiteral("0.00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    rodape->addWidget(lblTotal);
    raiz->addLayout(rodape);
    resize(720, 420);
    connect(btEmail, &QPushButton::clicked, this, &T_frmListComCR::btEmailClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmListComCR::mostrar(const QString& vendedor, const QString& total,
                             std::vector<comissao::LinhaComissaoCR> linhas)
{
    lblVendedor->setText(vendedor);
    lblTotal->setText(total);
    // Kept as the text already shown, so the e-mail body repeats the same figure as lblTotal
    // without formatting it a second time.
    total_ = total;
    linhas_ = std::move(linhas);
    // Sized before the loop because setItem needs an existing row. A later call with fewer rows
    // drops the surplus ones.
    DBGrid1->setRowCount(int(linhas_.size()));
    QFont negrito = DBGrid1->font();
    negrito.setBold(true);
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const comissao::LinhaComissaoCR& l = linhas_[size_t(i)];
        const QStringList textos{QString::number(l.Clicodigo), l.CliNome, l.valor.format(u"#,##0.00"),
                                 l.percentual.format(u"##0.00"), l.comissao.format(u"#,##0.00")};
        for (int k = 0; k < textos.size(); ++k) {
            auto* it = new QTableWidgetItem(textos[k]);
            // Columns 0 and 1 (code and name) go left, 2 to 4 (the amounts and the percentage) go
            // right so that their digits line up.
            it->setTextAlignment(k >= 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // Index 4 is the last of the five texts, the commission itself, and the one column in
            // bold.
            if (k == 4)
                it->setFont(negrito);
            DBGrid1->setItem(i, k, it);
        }
    }
}

void T_frmListComCR::btEmailClick()
{
    // The body is built from linhas_ and total_ and not read back from the grid, then its lines
    // are joined with line feeds into one text.
    T_frmEnviarEmail::abrir(this, email, Assunto, comissao::corpoEmailClientes(linhas_, total_).join(u'\n'));
}
