// The baked shader packages match what the sinks bind: every shader number a sink takes loads,
// carries SPIR-V and desktop GLSL, and its reflection shows the uniform block sizes, bindings and
// vertex inputs the sink's drawing code expects; a number without a package warns and stops GPU
// drawing.
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiShaderCache.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

struct Input
{
    int location;
    QShaderDescription::VariableType type;
};

struct ShaderCase
{
    int number;
    QShader::Stage stage;
    std::vector<Input> inputs;
    int uniformBlockSize; // -1: no uniform block
    int samplerBinding;   // -1: no sampler
    int uniformBinding = 0;
};

using VT = QShaderDescription::VariableType;

const std::vector<ShaderCase> kShaders = {
    // line sink: rectangle edges, colour as normalised bytes; no uniforms
    {45, QShader::VertexStage, {{0, VT::Vec4}, {1, VT::Vec4}}, -1, -1},
    {0, QShader::FragmentStage, {{0, VT::Vec4}}, -1, -1},
    // thick frame: outer edges, thickness, colour
    {40, QShader::VertexStage, {{0, VT::Vec4}, {1, VT::Vec2}, {2, VT::Vec4}}, -1, -1},
    // textured rectangle: 80-byte block at binding 0, texture at binding 1
    {27, QShader::VertexStage, {{0, VT::Vec4}, {1, VT::Vec4}}, 80, -1},
    {3, QShader::FragmentStage, {{0, VT::Vec2}}, 80, 1},
    {46, QShader::FragmentStage, {{0, VT::Vec2}}, 80, 1},
    {15, QShader::FragmentStage, {{0, VT::Vec2}}, 80, 1},
    {20, QShader::FragmentStage, {{0, VT::Vec2}}, 80, 1},
    // wave summary: one column vector; 112-byte block; linear and decibel axes
    {43, QShader::VertexStage, {{0, VT::Vec4}}, 112, -1},
    {33, QShader::VertexStage, {{0, VT::Vec4}}, 112, -1},
    {36, QShader::FragmentStage, {{0, VT::Vec4}}, -1, -1},
    // lines with normals: 96-byte vertex block at binding 0, 32-byte fragment block at binding 1,
    // the colour texture at binding 2
    {16, QShader::VertexStage, {{0, VT::Vec3}}, 96, -1},
    {30, QShader::VertexStage, {{0, VT::Vec2}, {1, VT::Vec2}, {2, VT::Vec2}, {3, VT::Float}}, 96, -1},
    {39, QShader::FragmentStage, {{0, VT::Float}}, 32, -1, 1},
    {47, QShader::FragmentStage, {{0, VT::Float}}, 32, -1, 1},
    {29, QShader::FragmentStage, {{0, VT::Float}}, 32, 2, 1},
    // polygons: one segment; 80-byte block at binding 0 in both stages, the colour map at 1
    {10, QShader::VertexStage, {{0, VT::Vec4}}, 80, -1},
    {44, QShader::VertexStage, {{0, VT::Vec4}}, 80, -1},
    {18, QShader::FragmentStage, {{0, VT::Float}, {1, VT::Float}}, 80, -1},
    {7, QShader::FragmentStage, {{0, VT::Float}, {1, VT::Float}}, 80, -1},
    {2, QShader::FragmentStage, {{0, VT::Float}, {1, VT::Float}}, 80, 1},
    {9, QShader::FragmentStage, {{0, VT::Float}, {1, VT::Float}}, 80, 1},
    // particles: template corner and instance; 80-byte vertex block, 16-byte fragment block at 1
    {5, QShader::VertexStage, {{0, VT::Vec2}, {1, VT::Vec3}}, 80, -1},
    {31, QShader::FragmentStage, {{0, VT::Float}, {1, VT::Float}, {2, VT::Float}}, 16, -1, 1},
};

QStringList g_warnings;
void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

} // namespace

TEST(RhiShaderCache, EveryShaderOfTheSinksMatchesItsInterface)
{
    for (const ShaderCase& c : kShaders) {
        SCOPED_TRACE(c.number);
        const QShader& shader = RhiShaderCache::cachedShader(c.number);
        ASSERT_TRUE(shader.isValid());
        EXPECT_EQ(shader.stage(), c.stage);
        EXPECT_FALSE(shader.shader(QShaderKey(QShader::SpirvShader, QShaderVersion(100))).shader().isEmpty());
        EXPECT_FALSE(shader.shader(QShaderKey(QShader::GlslShader, QShaderVersion(330))).shader().isEmpty());

        const QShaderDescription description = shader.description();
        const auto inputs = description.inputVariables();
        ASSERT_EQ(inputs.size(), qsizetype(c.inputs.size()));
        for (const Input& expected : c.inputs) {
            const auto found = std::find_if(inputs.begin(), inputs.end(), [&](const auto& v) {
                return v.location == expected.location;
            });
            ASSERT_NE(found, inputs.end()) << "location " << expected.location;
            EXPECT_EQ(found->type, expected.type) << "location " << expected.location;
        }

        const auto blocks = description.uniformBlocks();
        if (c.uniformBlockSize < 0) {
            EXPECT_TRUE(blocks.isEmpty());
        } else {
            ASSERT_EQ(blocks.size(), 1);
            EXPECT_EQ(blocks[0].size, c.uniformBlockSize);
            EXPECT_EQ(blocks[0].binding, c.uniformBinding);
        }
        const auto samplers = description.combinedImageSamplers();
        if (c.samplerBinding < 0) {
            EXPECT_TRUE(samplers.isEmpty());
        } else {
            ASSERT_EQ(samplers.size(), 1);
            EXPECT_EQ(samplers[0].binding, c.samplerBinding);
        }
    }
}

TEST(RhiShaderCache, UniformBlockMembersSitWhereTheSinksWriteThem)
{
    // The C++ blocks are written byte for byte; the offsets of the shader blocks must agree.
    struct Member
    {
        int shader;
        const char* name;
        int offset;
    };
    const Member members[] = {
        {27, "mvp", 0},           {27, "opacity", 64},      {3, "opacity", 64},
        {43, "color0", 0},        {43, "color3", 48},       {43, "firstColumnX", 64},
        {43, "columnWidth", 68},  {43, "ndcPerPixelY", 72}, {43, "linearScale", 76},
        {43, "linearOffset", 80}, {33, "logFloor", 84},     {33, "logLow", 88},
        {33, "logScale", 92},     {33, "logOffset", 96},
        {16, "mvp", 0},           {16, "halfWidthNdc", 64}, {16, "aspect", 72},
        {16, "xStart", 76},       {16, "xStep", 80},        {16, "vertical", 84},
        {30, "halfWidthNdc", 64}, {39, "color", 0},         {39, "aaWidth", 16},
        {39, "aaParam", 20},      {29, "rowCoord", 24},     {10, "mvp", 0},
        {10, "extra", 64},        {18, "extra", 64},        {9, "extra", 64},
        {5, "mvp", 0},            {5, "halfSizeNdc", 64},   {5, "particleParam", 72},
        {31, "color", 0},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        const auto blocks = RhiShaderCache::cachedShader(m.shader).description().uniformBlocks();
        ASSERT_EQ(blocks.size(), 1);
        const auto found = std::find_if(blocks[0].members.begin(), blocks[0].members.end(),
                                        [&](const auto& v) { return v.name == m.name; });
        ASSERT_NE(found, blocks[0].members.end());
        EXPECT_EQ(found->offset, m.offset);
    }
}

TEST(RhiShaderCache, MissingPackageWarnsReturnsInvalidAndStopsGpuDrawing)
{
    rhiInitializationFailed = false;
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarning);

    const QShader first = RhiShaderCache::shader(48); // no sink uses 48: no package
    EXPECT_FALSE(first.isValid());
    EXPECT_TRUE(rhiInitializationFailed);
    // A shader that failed is tried again at the next request (and warns again).
    EXPECT_FALSE(RhiShaderCache::cachedShader(48).isValid());

    qInstallMessageHandler(previous);
    EXPECT_EQ(g_warnings, QStringList({"Failed to load shader 48 from server resources",
                                       "Failed to load shader 48 from server resources"}));
    // A valid shader does not touch the flag either way.
    rhiInitializationFailed = false;
    EXPECT_TRUE(RhiShaderCache::shader(45).isValid());
    EXPECT_FALSE(rhiInitializationFailed);
}
