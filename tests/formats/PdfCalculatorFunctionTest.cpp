// PostScript calculator functions: the operators, conditionals and stack operators on a table of
// programs, hostile programs refused or failing without harm, and type 4 functions read as
// tint transforms and as shading functions.
#include "formats/pdf/PdfCalculatorFunction.h"
#include "formats/pdf/PdfShadingFunction.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "formats/pdf/reader/PdfObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

TEST(PdfCalculatorFunction, runsATableOfPrograms)
{
    struct Row {
        const char *program;
        std::vector<double> inputs;
        std::vector<double> outputs;  // empty: the program fails
    };
    const std::vector<Row> rows = {
        {"{dup 0.3 mul exch dup 0 mul exch dup 0.9 mul exch 0 mul}", {0.8}, {0.24, 0, 0.72, 0}},
        {"{0 0 4 2 roll}", {0.5, 0.25}, {0, 0, 0.5, 0.25}},
        {"{3 1 roll}", {1, 2, 3}, {3, 1, 2}},
        {"{3 -1 roll pop pop}", {1, 2, 3}, {2}},
        {"{2 copy add 1 index}", {4, 5}, {4, 5, 9, 5}},
        {"{dup 0.5 gt {pop 1} {pop 0} ifelse}", {0.7}, {1}},
        {"{dup 0.5 gt {pop 1} {pop 0} ifelse}", {0.2}, {0}},
        {"{dup 0 eq {pop 0.25} if}", {0}, {0.25}},
        {"{7 2 idiv 7 2 mod 1 3 bitshift 8 -2 bitshift}", {}, {3, 1, 8, 2}},
        {"{0 1 atan 90 cos 30 sin 2 sqrt 100 log 2.5 cvi -2.5 round 2.5 truncate -3 abs 4 neg}", {},
         {0, 0, 0.5, std::sqrt(2.0), 2, 2, -2, 2, 3, -4}},
        {"{true false or 3 5 and 1 not 2 3 xor 1.5 floor 1.2 ceiling}", {}, {1, 1, -2, 1, 1, 2}},
        {"% a comment\n{ 2 exp 10 div }", {3}, {0.9}},
        // failures: underflow, types, division by zero, a non-integral idiv, NaN
        {"{pop pop}", {1}, {}},
        {"{1 0 div}", {}, {}},
        {"{1.5 2 idiv}", {}, {}},
        {"{true 1 add}", {}, {}},
        {"{-1 sqrt}", {}, {}},
        {"{1 if}", {}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.program);
        const std::optional<PdfCalculatorProgram> program = PdfCalculatorProgram::parse(row.program);
        if (!program) {
            EXPECT_TRUE(row.outputs.empty());
            continue;
        }
        const auto result = program->run(row.inputs, int(row.outputs.size()));
        if (row.outputs.empty()) {
            EXPECT_FALSE(result && !result->empty());
            continue;
        }
        ASSERT_TRUE(result);
        ASSERT_EQ(result->size(), row.outputs.size());
        for (std::size_t i = 0; i < row.outputs.size(); ++i)
            EXPECT_NEAR((*result)[i], row.outputs[i], 1e-9) << "output " << i;
    }
}

TEST(PdfCalculatorFunction, hostileProgramsAreErrorsNeverCrashes)
{
    // Nesting past the cap, an unknown operator, unbalanced braces and a program too long do not
    // parse; a stack grown past its cap and a program of too many operations fail when run.
    EXPECT_FALSE(PdfCalculatorProgram::parse(QByteArray(200, '{') + QByteArray(200, '}')));
    EXPECT_FALSE(PdfCalculatorProgram::parse("{1 2 frobnicate}"));
    EXPECT_FALSE(PdfCalculatorProgram::parse("{1 2 add"));
    EXPECT_FALSE(PdfCalculatorProgram::parse("1 2 add}"));
    EXPECT_FALSE(PdfCalculatorProgram::parse("{" + QByteArray(kPdfCalculatorMaximumProgramBytes, ' ') + "}"));
    const auto deep = PdfCalculatorProgram::parse("{" + QByteArray("dup ").repeated(200) + "}");
    ASSERT_TRUE(deep);
    EXPECT_FALSE(deep->run(std::vector<double>{1}, 1));
    // Copies grow the stack into its cap, and a roll of more than the stack holds fails.
    const auto doubling = PdfCalculatorProgram::parse("{" + QByteArray("0 index 1 copy ").repeated(60) + "}");
    ASSERT_TRUE(doubling);
    EXPECT_FALSE(doubling->run(std::vector<double>{1}, 1));
    EXPECT_FALSE(PdfCalculatorProgram::parse("{1 2 roll}")->run(std::vector<double>{}, 1));
}

TEST(PdfCalculatorFunction, typeFourFunctionsReadAsFunctions)
{
    const std::unique_ptr<PdfDocument> doc = PdfDocument::empty();
    const PdfObject tint = doc->newStream(doc->parseObject("<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1] >>"),
                                          "{dup 2 mul exch dup 0.5 mul exch 0 mul}");
    const std::optional<PdfFunctionEvaluator> evaluator = pdfFunctionEvaluatorOf(tint);
    ASSERT_TRUE(evaluator);
    EXPECT_EQ(evaluator->inputs, 1);
    EXPECT_EQ(evaluator->outputs, 3);
    double in[1] = {0.8};
    double out[3] = {};
    ASSERT_TRUE(evaluator->evaluate(in, out));
    EXPECT_DOUBLE_EQ(out[0], 1.0);  // 1.6 clipped to the range
    EXPECT_DOUBLE_EQ(out[1], 0.4);
    EXPECT_DOUBLE_EQ(out[2], 0.0);
    in[0] = 3;  // clipped to the domain first
    ASSERT_TRUE(evaluator->evaluate(in, out));
    EXPECT_DOUBLE_EQ(out[1], 0.5);

    // As a shading's function: sampled over its domain.
    const auto sampled = pdfShadingFunctionFromObject(tint);
    ASSERT_TRUE(sampled && sampled->validPDFFunction());
    std::vector<double> at(3);
    sampled->load(at, 1.0);
    EXPECT_NEAR(at[1], 0.5, 1e-9);

    // Without a range, or with a program that fails everywhere, there is no function.
    EXPECT_FALSE(pdfFunctionEvaluatorOf(doc->newStream(doc->parseObject("<< /FunctionType 4 /Domain [0 1] >>"), "{}")));
    EXPECT_FALSE(pdfShadingFunctionFromObject(
        doc->newStream(doc->parseObject("<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>"), "{pop pop}")));
}

} // namespace
} // namespace velloran
