/*
 * Builds a tool window with one text box and a close button, and fills the box with a statement
 * and its bound values; it only displays them and runs nothing.
 */
#include "sales_reports/screens/T_frmquery.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

T_frmquery::T_frmquery(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmquery"));
    setWindowTitle(QStringLiteral("Query Sql"));
    setWindowFlag(Qt::Tool);
    resize(640, 420);
    auto* raiz = new QVBoxLayout(this);
    MemoSql = new QPlainTextEdit(this);
    MemoSql->setObjectName(QStringLiteral("MemoSql"));
    raiz->addWidget(MemoSql, 1);
    auto* painel = new QHBoxLayout;
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    painel->addStretch();
    painel->addWidget(btFechar);
    raiz->addLayout(painel);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmquery::mostrarConsulta(const QString& sql, const Params& valores)
{
    // The empty entry becomes the blank line between the statement and its values.
    QStringList linhas{sql, QString()};
    for (const auto& [nome, valor] : valores) {
        // A list needs its own join, since QVariant::toString gives an empty text for several
        // entries.
        QString texto = valor.typeId() == QMetaType::QDate ? valor.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                        : valor.typeId() == QMetaType::QStringList ? valor.toStringList().join(QStringLiteral(", "))
                                                                   : valor.toString();
        // Both texts go into one arg call, so a %1 inside a value is not substituted again.
        linhas << QStringLiteral(":%1 = %2").arg(nome, texto);
    }
    MemoSql->setPlainText(linhas.join(u'\n'));
}
