#pragma once
// "Query Sql": the statement of the last sales-by-product run, with its placeholders and, below, the
// value bound to each of them.

#include "platform/db/SqlText.h"
#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;

class T_frmquery : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmquery(QWidget* parent = nullptr);

    // The statement and its values, one "name = value" line each.
    void mostrarConsulta(const QString& sql, const Params& valores);

    QPlainTextEdit* MemoSql;
    QPushButton* btFechar;
};
