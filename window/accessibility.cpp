// Spoken texts for the controls.
#include "accessibility.h"

#include <QStringList>

// Builds the Arabic phrases from flask names and amounts. flaskName is the shared base: the
// content, pour, hint, amount and picture texts insert or append its result, so a changed name
// reaches them together. amountsText is the exception, with its own short adjectives. The
// functions keep no state and can be called in any order.
QString flaskName(FlaskIndex i)
{
    switch (i) {
    case LargestFlask:
        return QString::fromUtf8("القارورة الكبرى");
    case MiddleFlask:
        return QString::fromUtf8("القارورة الوسطى");
    case SmallestFlask:
        break;
    }
    // Placed after the switch so that every path returns a name; a value outside the three cases
    // would also be called the smallest flask.
    return QString::fromUtf8("القارورة الصغرى");
}

namespace {

QString litresText(int litres)
{
    // One and two are spoken as words without a digit, so these cases must come before the
    // numbered forms.
    if (litres == 1)
        return QString::fromUtf8("لتر واحد");
    if (litres == 2)
        return QString::fromUtf8("لتران");
    // Arabic uses the plural noun for 3 to 10 and the singular form from 11 on: 7 takes this
    // branch, 11 the last return.
    if (litres >= 3 && litres <= 10)
        return QString::fromUtf8("%1 لترات").arg(litres);
    return QString::fromUtf8("%1 لترًا").arg(litres);
}

} // namespace

QString flaskContentText(FlaskIndex i, int litres)
{
    // Zero is caught here because litresText has no wording for it and would answer with the digit
    // 0.
    if (litres == 0)
        return QString::fromUtf8("%1 فارغة").arg(flaskName(i));
    return QString::fromUtf8("%1 فيها %2").arg(flaskName(i), litresText(litres));
}

QString pourName(FlaskIndex source, FlaskIndex destination)
{
    return QString::fromUtf8("فرغ %1 في %2").arg(flaskName(source), flaskName(destination));
}

QString pourDescription(FlaskIndex source, FlaskIndex destination)
{
    return QString::fromUtf8("يصب من %1 في %2 قدر ما تتسع له")
        .arg(flaskName(source), flaskName(destination));
}

QString hintName(FlaskIndex source, FlaskIndex destination)
{
    return QString::fromUtf8("سهم: ") + pourName(source, destination);
}

QString amountDescription(FlaskIndex i)
{
    return QString::fromUtf8("كمية الزيت في ") + flaskName(i);
}

QString flaskPictureDescription(FlaskIndex i)
{
    return QString::fromUtf8("صورة ") + flaskName(i);
}

QString startAgainDescription()
{
    return QString::fromUtf8("يعيد القارورة الكبرى ممتلئة والأخريين فارغتين");
}

QString exitDescription()
{
    return QString::fromUtf8("ينهي اللعبة");
}

QString successDescription()
{
    return QString::fromUtf8("حللت اللغز");
}

QString tooManyPoursDescription()
{
    return QString::fromUtf8("بدأ اللغز من جديد");
}

QString amountsText(const std::array<QString, 3> &amounts)
{
    // The flasks by their adjectives alone, as the player calls them once
    // the instructions have named them.
    static const char *const kShortNames[3] = {"الكبرى", "الوسطى", "الصغرى"};
    QStringList parts;
    // The flask index selects both the adjective and the amount, so kShortNames and the caller's
    // array must follow the numbering of FlaskIndex.
    for (FlaskIndex i : kAllFlasks)
        parts << QString::fromUtf8(kShortNames[i]) + QLatin1Char(' ') + amounts[i];
    return parts.join(QString::fromUtf8("، "));
}

QString nothingMovedText()
{
    return QString::fromUtf8("لم يتغير شيء");
}

QString howToPlayText()
{
    return QString::fromUtf8(
        "لديك ثلاث قارورات غير مدرجة، سعة الكبرى 10 لترات، وسعة الوسطى 7 لترات، وسعة الصغرى 3 "
        "لترات. المطلوب قسمة الزيت الموجود في القارورة الكبرى بحيث يكون 5 لترات في القارورة "
        "الكبرى و5 لترات في القارورة الوسطى. تنقل بين أزرار الصب بمفتاح الجدولة، واضغط "
        "المسافة أو الإدخال لتصب.");
}
