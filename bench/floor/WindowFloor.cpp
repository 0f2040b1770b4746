// The least memory a window of ours can take: an SDL window with the same OpenGL 3.3 core context the game
// asks for, drawing one shaded triangle a frame, and nothing else of the game or the engine. With
// --game-textures it also holds textures and a frame buffer of the sizes the game keeps in the driver
// (sprite atlas, glyph page, gun sheet, its own 540x960 frame with depth). It prints its peak resident
// memory, split as the kernel counts it, so a run of the game can be set beside what the driver takes.
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/window_floor [--game-textures]

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstring>
#include <epoxy/gl.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFrames = 300;

struct TextureSize
{
    int Width;
    int Height;
    bool Alpha;
};

// The textures the game uploads in a battle, by size and format.
constexpr TextureSize kGameTextures[] = {{1024, 1208, false}, {1024, 1024, true}, {1536, 960, false}};

GLuint Compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint TriangleProgram()
{
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, "#version 330 core\n"
                                                      "layout(location = 0) in vec2 p;\n"
                                                      "out vec2 uv;\n"
                                                      "void main() { uv = p * 0.5 + 0.5; gl_Position = "
                                                      "vec4(p, 0.0, 1.0); }\n"));
    glAttachShader(program,
                   Compile(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                               "in vec2 uv;\n"
                                               "uniform sampler2D image;\n"
                                               "uniform float shade;\n"
                                               "out vec4 colour;\n"
                                               "void main() { colour = texture(image, uv) * shade; }\n"));
    glLinkProgram(program);
    return program;
}

GLuint Texture(const TextureSize& size)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const std::size_t channels = size.Alpha ? 1 : 4;
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.Width * size.Height) * channels,
                                           200);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, size.Alpha ? GL_R8 : GL_RGBA8, size.Width, size.Height, 0,
                 size.Alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

GLuint Framebuffer()
{
    GLuint colour = 0;
    GLuint depth = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return framebuffer;
}

std::string StatusLine(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return line;
        }
    }
    return std::string(key) + " unknown";
}

int Fail(const char* what)
{
    std::fprintf(stderr, "window_floor: %s: %s\n", what, SDL_GetError());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool gameTextures = argc > 1 && std::strcmp(argv[1], "--game-textures") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return Fail("cannot start SDL's video");
    }
    // The game's window asks for exactly this.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("window floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_OPENGL);
    if (window == nullptr) {
        return Fail("cannot open a window");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return Fail("cannot make an OpenGL 3.3 core context");
    }
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    const GLuint program = TriangleProgram();
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const float corners[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    std::vector<GLuint> textures{Texture({1, 1, false})};
    GLuint frame = 0;
    if (gameTextures) {
        for (const TextureSize& size : kGameTextures) {
            textures.push_back(Texture(size));
        }
        frame = Framebuffer();
    }
    glUseProgram(program);
    const GLint shade = glGetUniformLocation(program, "shade");
    for (int i = 0; i < kFrames; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        glViewport(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glUniform1f(shade, static_cast<float>(i % 60) / 60.0f);
        glBindTexture(GL_TEXTURE_2D, textures[static_cast<std::size_t>(i) % textures.size()]);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        if (frame != 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        SDL_GL_SwapWindow(window);
        SDL_PumpEvents();
    }
    std::printf("%s\n%s\n%s\n", StatusLine("VmHWM").c_str(), StatusLine("RssAnon").c_str(),
                StatusLine("RssFile").c_str());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
