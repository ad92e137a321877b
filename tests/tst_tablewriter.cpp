// SPDX-License-Identifier: GPL-3.0-or-later
#include "tablewriter.h"

#include <QTest>

using namespace game;

// Checks how a single value, and then a whole table, comes out as comma-separated and as
// tab-separated text. The first test runs once per data row and passes one value through
// TTableWriter::Field in both formats; the second feeds the same rows to two writers and compares
// their complete output. Two treatments are told apart: quoting, which belongs to CSV, and a
// leading apostrophe, which both formats put before text that starts like a formula. Declaring the
// metatype lets the field kind pass through the test's data columns.
Q_DECLARE_METATYPE(TFieldKind)

class TestTableWriter : public QObject {
    Q_OBJECT

private slots:
    void fieldsReadAsWhatTheyAre_data();
    void fieldsReadAsWhatTheyAre();
    void rowsKeepTheirColumns();
};

void TestTableWriter::fieldsReadAsWhatTheyAre_data()
{
    QTest::addColumn<TFieldKind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("tabbed");
    const TFieldKind text = TFieldKind::Text;
    const TFieldKind number = TFieldKind::Number;

    QTest::newRow("plain") << text << "Ann" << "Ann" << "Ann";
    QTest::newRow("empty") << text << "" << "" << "";
    QTest::newRow("comma") << text << "Ann, Jr" << "\"Ann, Jr\"" << "Ann, Jr";
    QTest::newRow("quotes") << text << "Ann \"Ace\"" << "\"Ann \"\"Ace\"\"\"" << "Ann \"Ace\"";
    // A tab or line break would split the cell in tabbed output, so each becomes one space there;
    // CSV keeps them within quotes.
    QTest::newRow("tab and line break") << text << "A\tB\nC" << "\"A\tB\nC\"" << "A B C";
    QTest::newRow("outer space") << text << " Ann" << "\" Ann\"" << " Ann";
    QTest::newRow("not ASCII") << text << "Zoë, 山田" << "\"Zoë, 山田\"" << "Zoë, 山田";
    QTest::newRow("equals inside") << text << "A=B+1" << "A=B+1" << "A=B+1";
    QTest::newRow("apostrophe first") << text << "'quoted" << "'quoted" << "'quoted";

    // Text that a spreadsheet would run as a formula.
    QTest::newRow("formula") << text << "=HYPERLINK(\"http://x.example/?a\",\"click\")"
                             << "\"'=HYPERLINK(\"\"http://x.example/?a\"\",\"\"click\"\")\""
                             << "'=HYPERLINK(\"http://x.example/?a\",\"click\")";
    QTest::newRow("plus") << text << "+1+2" << "'+1+2" << "'+1+2";
    QTest::newRow("minus") << text << "-20" << "'-20" << "'-20";
    QTest::newRow("at") << text << "@SUM(A1:A9)" << "'@SUM(A1:A9)" << "'@SUM(A1:A9)";
    // A tab alone needs no quotes in CSV, but the carriage return in the next case does.
    QTest::newRow("tab") << text << "\t=1" << "'\t=1" << "' =1";
    QTest::newRow("carriage return") << text << "\r=1" << "\"'\r=1\"" << "' =1";
    // Leading spaces do not hide the equals sign. With the apostrophe in front, the field no
    // longer begins with a space, so CSV leaves it unquoted, unlike " Ann".
    QTest::newRow("after spaces") << text << "  =1" << "'  =1" << "'  =1";
    QTest::newRow("a lone minus") << text << "-" << "'-" << "'-";

    // Numbers stay numbers; what is no plain number is text.
    QTest::newRow("points") << number << "10" << "10" << "10";
    // The kind decides here: the same -20 given as text gets an apostrophe.
    QTest::newRow("negative points") << number << "-20" << "-20" << "-20";
    QTest::newRow("milliseconds") << number << "312.4" << "312.4" << "312.4";
    QTest::newRow("negative milliseconds") << number << "-0.1" << "-0.1" << "-0.1";
    QTest::newRow("no value") << number << "" << "" << "";
    QTest::newRow("formula as a number") << number << "=1+1" << "'=1+1" << "'=1+1";
    QTest::newRow("minus alone as a number") << number << "-" << "'-" << "'-";
    // The whole value must be a number: -1+2 only begins like one, so it is treated as text and
    // guarded.
    QTest::newRow("sum as a number") << number << "-1+2" << "'-1+2" << "'-1+2";
    QTest::newRow("unit as a number") << number << "312.4 ms" << "312.4 ms" << "312.4 ms";
}

void TestTableWriter::fieldsReadAsWhatTheyAre()
{
    QFETCH(TFieldKind, kind);
    QFETCH(QString, value);
    QFETCH(QString, csv);
    QFETCH(QString, tabbed);
    const std::string in = value.toStdString();
    QCOMPARE(QString::fromStdString(TTableWriter::Field(TTableFormat::Csv, kind, in)), csv);
    QCOMPARE(QString::fromStdString(TTableWriter::Field(TTableFormat::TabSeparated, kind, in)), tabbed);
}

void TestTableWriter::rowsKeepTheirColumns()
{
    const std::vector<TColumn> columns = {
        {"Name", TFieldKind::Text}, {"Points", TFieldKind::Number}, {"Time (ms)", TFieldKind::Number}};
    TTableWriter csv(TTableFormat::Csv, columns);
    TTableWriter tabbed(TTableFormat::TabSeparated, columns);
    // A short row gets empty fields, a long one loses its extra cells.
    for (const std::vector<std::string> &row :
         {std::vector<std::string>{"-Bo", "-20", "312.4"}, {"Ann"}, {"Cy", "10", "", "=extra"}}) {
        csv.Add(row);
        tabbed.Add(row);
    }
    // The lines end in CR LF for CSV and in LF for tabbed text, the last line included.
    QCOMPARE(QString::fromStdString(csv.Text()),
             QStringLiteral("Name,Points,Time (ms)\r\n'-Bo,-20,312.4\r\nAnn,,\r\nCy,10,\r\n"));
    QCOMPARE(QString::fromStdString(tabbed.Text()),
             QStringLiteral("Name\tPoints\tTime (ms)\n'-Bo\t-20\t312.4\nAnn\t\t\nCy\t10\t\n"));
}

QTEST_GUILESS_MAIN(TestTableWriter)
#include "tst_tablewriter.moc"
