// Spoken texts for the controls.
#include "spokentext.h"

#include <charconv>

std::string flaskShortName(FlaskIndex i)
{
    // Indexed by FlaskIndex, so the order here must follow the enum's values.
    static const char *const kShortNames[kFlaskCount] = {"الكبرى", "الوسطى", "الصغرى"};
    return kShortNames[i];
}

std::string flaskName(FlaskIndex i)
{
    return "القارورة " + flaskShortName(i);
}

namespace {

std::string litresText(int litres)
{
    // One and two litres are whole words without a numeral: the noun's singular and dual forms
    // carry the number.
    if (litres == 1)
        return "لتر واحد";
    if (litres == 2)
        return "لتران";
    // Counts from 3 to 10 take the plural noun; anything else that gets past the tests above, such
    // as 11, takes the singular accusative below.
    if (litres >= 3 && litres <= 10)
        return std::to_string(litres) + " لترات";
    return std::to_string(litres) + " لترًا";
}

} // namespace

std::string flaskContentText(FlaskIndex i, int litres)
{
    // Zero is worded as empty here, so litresText is not asked for it.
    if (litres == 0)
        return flaskName(i) + " فارغة";
    return flaskName(i) + " فيها " + litresText(litres);
}

std::string pourName(FlaskIndex source, FlaskIndex destination)
{
    return "فرغ " + flaskName(source) + " في " + flaskName(destination);
}

std::string pourDescription(FlaskIndex source, FlaskIndex destination)
{
    return "يصب من " + flaskName(source) + " في " + flaskName(destination) + " قدر ما تتسع له";
}

std::string hintName(FlaskIndex source, FlaskIndex destination)
{
    return "سهم: " + pourName(source, destination);
}

std::string amountDescription(FlaskIndex i)
{
    return "كمية الزيت في " + flaskName(i);
}

std::string flaskPictureDescription(FlaskIndex i)
{
    return "صورة " + flaskName(i);
}

std::string startAgainDescription()
{
    return "يعيد القارورة الكبرى ممتلئة والأخريين فارغتين";
}

std::string exitDescription()
{
    return "ينهي اللعبة";
}

std::string successDescription()
{
    return "حللت اللغز";
}

std::string tooManyPoursDescription()
{
    return "بدأ اللغز من جديد";
}

std::string amountsText(const std::array<std::string, kFlaskCount> &amounts)
{
    std::string text;
    for (FlaskIndex i : kAllFlasks) {
        // The separator goes before every flask but the largest, which works because the largest
        // comes first in kAllFlasks; elsewhere in the order it would leave a stray or missing
        // comma.
        if (i != LargestFlask)
            text += "، ";
        // The label's text goes in as it stands, without a unit or number agreement.
        text += flaskShortName(i) + ' ' + amounts[i];
    }
    return text;
}

std::string nothingMovedText()
{
    return "لم يتغير شيء";
}

std::string howToPlayText()
{
    return "لديك ثلاث قارورات غير مدرجة، سعة الكبرى 10 لترات، وسعة الوسطى 7 لترات، وسعة الصغرى 3 "
           "لترات. المطلوب قسمة الزيت الموجود في القارورة الكبرى بحيث يكون 5 لترات في القارورة "
           "الكبرى و5 لترات في القارورة الوسطى. تنقل بين أزرار الصب بمفتاح الجدولة، واضغط "
           "المسافة أو الإدخال لتصب.";
}

std::string amountLabelName(FlaskIndex i, const std::string &text)
{
    int litres = 0;
    // from_chars skips no blanks and reads ASCII digits only, stopping at the first character that
    // does not fit.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), litres);
    // The whole text must be consumed: "7" becomes a sentence about 7 litres, while "7 x" stops
    // after the digit and is returned unchanged, as is a number too large for int.
    const bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
    return whole ? flaskContentText(i, litres) : text;
}
