#pragma once
// A result read whole into memory: named, typed fields and a current row, as the client datasets
// that feed the grids. Field names are matched without regard to case.

#include "platform/db/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

enum class FieldType { Integer, Decimal, Float, String, Bytes, Date, DateTime, Time, Null };

struct FieldInfo {
    QString name;
    FieldType type = FieldType::String;
    int decimals = 0;
};

// One value of a row, with typed readers in the manner of the original field objects.
// Readers never throw: a NULL or an unconvertible value gives the type's empty value.
class Field {
public:
    Field(const QVariant* value, const FieldInfo* info) : value_(value), info_(info) {}
    bool isNull() const { return !value_ || value_->isNull() || !value_->isValid(); }
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    Currency asCurrency() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    const QVariant& value() const;
    QString name() const { return info_ ? info_->name : QString(); }
    FieldType type() const { return info_ ? info_->type : FieldType::Null; }

private:
    const QVariant* value_;
    const FieldInfo* info_;
};

// Rows as the server sent them (the text of each value), kept by a DataSet that converts a value only
// when it is first read: a grid reads the cells it paints, not every cell of every row fetched.
class RawRows {
public:
    // How a column's text becomes a value, besides its FieldType.
    struct Column {
        FieldType type = FieldType::String;
        bool bits = false;       // BIT column: big-endian bytes
        bool isUnsigned = false; // unsigned integer column
    };
    explicit RawRows(std::vector<Column> columns) : columns_(std::move(columns)) {}

    void reserve(int rows);
    // Appends one row: one text per column, nullptr for NULL.
    void appendRow(const char* const* values, const unsigned long* lengths);
    int rowCount() const { return columns_.empty() ? 0 : int(start_.size() / columns_.size()); }
    int columnCount() const { return int(columns_.size()); }
    QVariant value(int row, int column) const;

private:
    std::vector<Column> columns_;
    QByteArray text_;
    std::vector<qsizetype> start_;  // per cell, row by row
    std::vector<qsizetype> length_; // per cell; -1 for NULL
};

// Reading a value converts it in place: one DataSet is read by one thread at a time (copies are
// independent of each other).
class DataSet {
public:
    DataSet() = default;
    explicit DataSet(std::vector<FieldInfo> fields);
    // The rows of a result, converted field by field on first read.
    DataSet(std::vector<FieldInfo> fields, std::shared_ptr<const RawRows> raw);

    // Structure
    int fieldCount() const { return int(fields_.size()); }
    const FieldInfo& fieldInfo(int column) const { return fields_.at(column); }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    int fieldIndex(const QString& name) const; // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Rows
    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    void appendRow(std::vector<QVariant> row);
    void removeRow(int row);
    const QVariant& value(int row, int column) const;
    // The value for a single pass over the rows (a report reads each once): converted from the row's
    // text without being kept, so the rows stay as the server sent them; a kept value as it is.
    QVariant readOnce(int row, int column) const;
    void setValue(int row, int column, const QVariant& v);
    void setValue(int row, const QString& name, const QVariant& v);

    // Cursor, as the client dataset: first(), !eof(), next().
    void first() { current_ = 0; }
    void next() { ++current_; }
    void last() { current_ = rows_.empty() ? 0 : int(rows_.size()) - 1; }
    bool eof() const { return current_ >= int(rows_.size()); }
    int currentRow() const { return current_; }
    void setCurrentRow(int row) { current_ = row; }
    // Moves to the first row whose field equals the value (text comparison, case-insensitive); false if none.
    bool locate(const QString& name, const QVariant& value);

    // Field of the current row by name. Asking for a field the result does not have is a programming
    // error and throws std::out_of_range naming the field.
    Field field(const QString& name) const;
    Field field(int row, const QString& name) const;
    Field operator[](const QString& name) const { return field(name); }

private:
    // A row's values. A row still held as text (raw >= 0) gets its value slots when first read and
    // each value when it is read (pending marks those not yet converted).
    struct Row {
        std::vector<QVariant> values;
        int raw = -1; // row of raw_
        std::vector<bool> pending;
    };
    void buildIndex();
    Row& rowAt(int row) const;

    std::vector<FieldInfo> fields_;
    mutable std::vector<Row> rows_;
    std::shared_ptr<const RawRows> raw_;
    QHash<QString, int> index_;
    int current_ = 0;
};
